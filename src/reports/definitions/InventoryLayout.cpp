/*
 * Lays out the inventory with one line per product, a value total under each group and a grand
 * total at the end. The rows and the totals sit in shared objects that the printing functions hold
 * on to. Each line adds its value to the totals just before it is printed, and the group footer
 * and the summary read them from there. The group key is the row's CLASSE, the column by which
 * readInventoryRows orders first.
 */
#include "reports/definitions/InventoryLayout.h"

#include "core/NumberFormat.h"
#include "reports/definitions/ReportValues.h"
#include "reports/engine/GroupTotals.h"

#include <memory>

namespace zelmar::reports {

namespace {

// The key of the one summed value: the lines add under it and the footers read under it, so all of
// them must use the same name.
constexpr QStringView kBalance = u"SALDO";
// The first page of an inventory is numbered 0002; every rendering (printing from the preview too) starts there.
constexpr int kFirstPageNumber = 2;

} // namespace

ReportLayout inventoryLayout(std::vector<InventoryRow> rows, const CompanyRow& company, const QString& dateText,
                             const QString& basisLabel)
{
    const FontSpec mono = FontSpec::pixels(QStringLiteral("Lucida Console"), 11);
    const FontSpec monoDate = FontSpec::pixels(QStringLiteral("Lucida Console"), 13);
    // The printing functions run after this function has returned, so they share ownership of the
    // rows and do not refer to the parameter.
    const auto lines = std::make_shared<const std::vector<InventoryRow>>(std::move(rows));
    // at() throws on an index outside the rows; the row count set at the end keeps c.row in range.
    const auto row = [lines](const PrintContext& c) -> const InventoryRow& { return lines->at(c.row); };
    // The 1 is the number of group levels and matches the single entry in layout.groups, which the
    // footer reads as level 0.
    const auto totals = std::make_shared<GroupTotals>(QStringList{kBalance.toString()}, 1);

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - Inventário");
    layout.page = PageSetup::letter();
    const double width = layout.page.contentWidth();

    Band& header = layout.pageHeader;
    header.height = 24.1;
    addReportTitle(header, QStringLiteral("Inventário"));
    addCompanyBlock(header, company);
    header.text({124.9, 7.0}, QStringLiteral("INVENTÁRIO :"), mono)
        .text({150.3, 7.0}, dateText, monoDate)
        .field(
            {150.3, 12.0},
            [](const PrintContext& c) {
                // The first page gives 1 - 1 + 2 = 2, printed as 0002; the fifth gives 0006.
                return QStringLiteral("Pagina :") + formatNumber(QStringLiteral("0000"), c.page - 1 + kFirstPageNumber);
            },
            mono)
        .text({173.6, 19.0}, basisLabel, mono);

    Band& columns = layout.columnHeader;
    columns.height = 6.3;
    columns.text({2.1, 1.0}, QStringLiteral("CODIGO"), mono)
        .text({23.3, 1.0}, QStringLiteral("PRODUTO"), mono)
        .text({101.6, 1.0}, QStringLiteral("Und"), mono)
        .text({127.0, 1.0}, QStringLiteral("QTD"), mono)
        .text({146.1, 1.0}, QStringLiteral("VL. UNITARIO"), mono)
        .text({179.9, 1.0}, QStringLiteral("SALDO"), mono)
        .hLine(0, width, 6.0);

    GroupLevel group;
    group.key = [row](const PrintContext& c) { return row(c).group; };
    group.header.height = 6.9;
    group.header.text({2.1, 1.0}, QStringLiteral("CENTRO DE CUSTO : "), mono)
        .field(
            {33.9, 1.0}, [row](const PrintContext& c) { return row(c).group; }, mono);
    group.footer.height = 10.6;
    group.footer.hLine(129.1, width, 1.0)
        .text({131.2, 2.5}, QStringLiteral("TOTAL"), mono)
        .field(
            {173.3, 2.5, 20.0, Align::Right},
            [totals](const PrintContext&) { return moneyCell(totals->group(0, kBalance)); }, mono);
    layout.groups = {group};

    Band& detail = layout.detail;
    detail.height = 4.5;
    // Adds each line's value once, apart from the fields that print it: 3 units at 2.50 add 7.50.
    detail.beforePrint = [row, totals](const PrintContext& c) { totals->add(kBalance, row(c).total()); };
    // Quantity, unit value and line value are right-aligned in boxes 20 wide. The last one, from
    // 173.3 to 193.3, is the same box as in the group footer and the summary, so the totals stand
    // under the values they add up.
    detail
        .field(
            {19.3, 0, 0, Align::Right}, [row](const PrintContext& c) { return row(c).code; }, mono)
        .field(
            {23.3, 0, 77.0}, [row](const PrintContext& c) { return row(c).name; }, mono)
        .field(
            {101.6, 0}, [row](const PrintContext& c) { return row(c).unit; }, mono)
        .field(
            {120.0, 0, 20.0, Align::Right}, [row](const PrintContext& c) { return quantityCell(row(c).stock); }, mono)
        .field(
            {150.0, 0, 20.0, Align::Right}, [row](const PrintContext& c) { return moneyCell(row(c).unitValue); }, mono)
        .field(
            {173.3, 0, 20.0, Align::Right}, [row](const PrintContext& c) { return moneyCell(row(c).total()); }, mono);

    Band& summary = layout.summary;
    summary.height = 7.4;
    summary.hLine(129.1, width, 0.5)
        .text({131.2, 1.5}, QStringLiteral("TOTAL GERAL"), mono)
        .field(
            {173.3, 1.5, 20.0, Align::Right},
            [totals](const PrintContext&) { return moneyCell(totals->report(kBalance)); }, mono);

    // Counted from the shared rows, because the parameter was moved from and is empty by now.
    layout.rows.count = int(lines->size());
    keepTotals(layout, totals);
    return layout;
}

} // namespace zelmar::reports
