/*
 * Lays out a cost centre's exits as one line per product under product group headings. Printing a
 * row feeds its exits and value into a shared GroupTotals, from which the group footer and the
 * summary take their figures at print time. The rows print in the order given, so those of one
 * group must arrive next to each other.
 */
#include "reports/definitions/CostCentreExitLayout.h"

#include "reports/definitions/ReportValues.h"
#include "reports/engine/GroupTotals.h"

namespace zelmar::reports {

namespace {
// Both names are registered with GroupTotals below and used again for adding and reading, so these
// constants are the one place to change them.
constexpr QStringView kExits = u"SAIDA";
constexpr QStringView kValue = u"VALOR";
} // namespace

ReportLayout costCentreExitLayout(std::vector<CostCentreExitRow> rows, const CostCentreExitTexts& texts,
                                  const GroupNames& groups, const ListingHeader& header)
{
    const FontSpec arial = FontSpec::pixels(QStringLiteral("Arial"), 11);
    const FontSpec data = FontSpec::pixels(QStringLiteral("Arial"), 13);
    // The holder is captured by the row callbacks and the totals by the footers, which keeps both
    // alive after this function returns.
    const auto lines = shareRows(std::move(rows));
    const auto totals = std::make_shared<GroupTotals>(QStringList{kExits.toString(), kValue.toString()}, 1);

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - Centro de Custo");
    layout.page = PageSetup::letter();
    layout.rows.count = int(lines->size());

    Band& page = layout.pageHeader;
    page.height = 28.3;
    addReportTitle(page, QStringLiteral("Centro de Custo"));
    addCompanyBlock(page, header.company);
    page.text({143.9, 11}, QStringLiteral("DATA"), arial)
        .text({156.6, 11}, printedAtText(header.printedAt), arial)
        .text({112.2, 15}, texts.period, arial)
        .text({2.1, 23}, QStringLiteral("CENTRO DE CUSTO"), arial)
        .text({31.8, 23}, texts.costCentre, arial)
        .text({101.6, 23}, texts.period, arial);

    layout.columnHeader.height = 6.3;
    layout.columnHeader.text({2.1, 0}, QStringLiteral("CODIGO"), arial)
        .text({31.8, 0}, QStringLiteral("PRODUTO"), arial)
        .text({131.2, 0}, QStringLiteral("SAIDAS"), arial)
        .text({158.8, 0}, texts.valueHeading, arial)
        .text({179.9, 0}, QStringLiteral("TOTAL"), arial);

    // The group code is the key that separates the groups; the header's name field below looks the
    // same code up in the group names.
    const auto group = rowText(lines, [](const CostCentreExitRow& r) { return r.group; });
    GroupLevel level = productGroupLevel(group, 6.3, {QStringLiteral("GRUPO/FAMILIA"), 0.0, 25.4}, arial, 6.3);
    // groups is captured by value because the parameter is a reference that may be gone when the
    // header prints. A code without a name prints the fallback text instead of a blank.
    level.header.field({42.3, 0}, rowText(lines, [groups](const CostCentreExitRow& r) {
        return groups.nameOf(r.group).value_or(QStringLiteral("Nao encontrado..."));
    }), arial);
    // These cells read level 0, the only group level. They must be callbacks: while the layout is
    // being built no row has been added and the sums are still empty.
    level.footer.hLine(80.4, 188.1, 0)
        .text({69.8, 1}, QStringLiteral("TOTAL "), arial)
        .field(endingAt(131.0, 1), [totals](const PrintContext&) { return quantityCell(totals->group(0, kExits)); }, data)
        .field(endingAt(188.1, 1), [totals](const PrintContext&) { return moneyCell(totals->group(0, kValue)); }, data);
    layout.groups.push_back(std::move(level));

    layout.detail.height = 4.8;
    // Runs ahead of the row's own cells and adds the unrounded product: 4 exits at 1.25 add 4 to
    // SAIDA and 5.00 to VALOR.
    layout.detail.beforePrint = [lines, totals](const PrintContext& c) {
        const CostCentreExitRow& row = lines->at(std::size_t(c.row));
        totals->add(kExits, row.exits);
        totals->add(kValue, row.exits * row.unitValue);
    };
    // The code ends at 29.9, just short of the product name at 31.8. The row's total is worked out
    // again here from the same two fields that fed the sums.
    layout.detail.field(endingAt(29.9), rowText(lines, [](const CostCentreExitRow& r) { return r.code; }), data)
        .field({31.8, 0}, rowText(lines, [](const CostCentreExitRow& r) { return r.name; }), data)
        .field(endingAt(145.8), rowText(lines, [](const CostCentreExitRow& r) { return quantityCell(r.exits); }), data)
        .field(endingAt(169.1), rowText(lines, [](const CostCentreExitRow& r) { return moneyCell(r.unitValue); }), data)
        .field(endingAt(188.1), rowText(lines, [](const CostCentreExitRow& r) {
            return moneyCell(r.exits * r.unitValue);
        }), data);

    // Takes the report-wide value, not the group's, and ends at 188.1 under the group values.
    // Exits get no report total.
    layout.summary.height = 10.6;
    layout.summary.hLine(163.0, 188.1, 1)
        .text({146.1, 3}, QStringLiteral("TOTAL GERAL"), arial)
        .field(endingAt(188.1, 3), [totals](const PrintContext&) { return moneyCell(totals->report(kValue)); }, data);

    keepTotals(layout, totals);
    return layout;
}

} // namespace zelmar::reports
