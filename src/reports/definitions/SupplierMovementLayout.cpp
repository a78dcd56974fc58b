/*
 * Lays out a supplier's products as one plain list with entries, exits and a unit value, closed by
 * the sums of the two movements. The rows go into a shared list, from which rowText makes the
 * field functions. Each detail line adds its quantities to the shared totals before it prints, and
 * the summary reads them at the end. The rows print in the order received.
 */
#include "reports/definitions/SupplierMovementLayout.h"

#include "reports/definitions/ReportValues.h"
#include "reports/engine/GroupTotals.h"

namespace zelmar::reports {

namespace {
// Keys under which beforePrint adds and the summary reads; the two sides must use the same ones.
constexpr QStringView kEntries = u"ENTRADA";
constexpr QStringView kExits = u"SAIDA";
} // namespace

ReportLayout supplierMovementLayout(std::vector<SupplierMovementRow> rows, const SupplierMovementTexts& texts,
                                    const ListingHeader& header)
{
    const FontSpec arial = FontSpec::pixels(QStringLiteral("Arial"), 11);
    const auto lines = shareRows(std::move(rows));
    // No group levels, since layout.groups stays empty; only the sums over the whole report are
    // read.
    const auto totals = std::make_shared<GroupTotals>(QStringList{kEntries.toString(), kExits.toString()}, 0);

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - Relatório por Fornecedor");
    layout.page = PageSetup::a4();
    // Taken from the shared list, as `rows` has been moved from.
    layout.rows.count = int(lines->size());

    Band& page = layout.pageHeader;
    page.height = 30.4;
    addReportTitle(page, QStringLiteral("Relatório por Fornecedor"), 52.9);
    addCompanyBlock(page, header.company);
    page.text({112.2, 19}, QStringLiteral("DATA"), arial)
        .text({124.9, 19}, printedAtText(header.printedAt), arial)
        .text({2.1, 24.6}, QStringLiteral("FORNECEDOR ") + texts.supplier, arial);

    layout.columnHeader.height = 6.3;
    layout.columnHeader.text({2.1, 1}, QStringLiteral("CODIGO"), arial)
        .text({16.9, 1}, QStringLiteral("PRODUTO"), arial)
        .text({103.7, 1}, QStringLiteral("UNID"), arial)
        .text({118.5, 1}, QStringLiteral("ENTRADAS"), arial)
        .text({141.8, 1}, QStringLiteral("SAIDAS"), arial)
        .text({160.9, 1}, texts.valueHeading, arial);

    layout.detail.height = 3.7;
    // Only quantities are summed. They are added as stored, not as the one-decimal text of the
    // cells: two entries of 0.04 print as 0.0 each but add 0.08.
    layout.detail.beforePrint = [lines, totals](const PrintContext& c) {
        const SupplierMovementRow& row = lines->at(std::size_t(c.row));
        totals->add(kEntries, row.entries);
        totals->add(kExits, row.exits);
    };
    // The quantity columns use the endingAt positions 133.1 and 156.4, and the summary repeats
    // them so that each sum stands under its column. Change them together.
    layout.detail.field({2.1, 0}, rowText(lines, [](const SupplierMovementRow& r) { return r.code; }), arial)
        .field({19.1, 0}, rowText(lines, [](const SupplierMovementRow& r) { return r.name; }), arial)
        .field({103.7, 0}, rowText(lines, [](const SupplierMovementRow& r) { return r.unit; }), arial)
        .field(endingAt(133.1), rowText(lines, [](const SupplierMovementRow& r) { return quantityCell(r.entries); }), arial)
        .field(endingAt(156.4), rowText(lines, [](const SupplierMovementRow& r) { return quantityCell(r.exits); }), arial)
        .field(endingAt(179.7), rowText(lines, [](const SupplierMovementRow& r) { return moneyCell(r.unitValue); }), arial);

    layout.summary.height = 9.0;
    // Printed through fields, because the sums are still empty while the layout is being built.
    layout.summary.text({76.2, 2}, QStringLiteral("TOTAL "), arial)
        .field(endingAt(133.1, 2), [totals](const PrintContext&) { return quantityCell(totals->report(kEntries)); }, arial)
        .field(endingAt(156.4, 2), [totals](const PrintContext&) { return quantityCell(totals->report(kExits)); }, arial);

    keepTotals(layout, totals);
    return layout;
}

} // namespace zelmar::reports
