/*
 * Lays out the stock position as product lines under group headers, with sums below each group and
 * at the end. The rows move into a shared, constant list that the field functions index by the
 * current row. Before each detail line prints, its stock and value are added to the shared totals,
 * which the footer and the summary read later. The rows must arrive ordered by group, as
 * readStockPositionRows returns them, because no sorting is done here.
 */
#include "reports/definitions/StockPositionLayout.h"

#include "reports/definitions/ReportValues.h"
#include "reports/engine/GroupTotals.h"

#include <memory>

namespace zelmar::reports {

namespace {

constexpr QStringView kStock = u"ESTOQUE";
constexpr QStringView kValue = u"VALOR";
// Width shared by the right-aligned number cells. The stock cells of the detail line and of the
// group footer both start at 143.9 and so both end at 156.1, which keeps a sum under its column.
constexpr double kCell = 12.2;

// Without the thousands separator that moneyCell's pattern has; used for the stock and the unit
// value of a line, while line totals and sums go through moneyCell.
QString plainCell(double value) { return numberCell(QStringLiteral("####0.00"), value); }

} // namespace

ReportLayout stockPositionLayout(std::vector<StockPositionRow> rows, const CompanyRow& company, const QString& dateText,
                                 const QString& valueHeading)
{
    const FontSpec arial = FontSpec::pixels(QStringLiteral("Arial"), 11);
    const FontSpec data = FontSpec::pixels(QStringLiteral("Arial"), 9);
    // The field functions outlive this call, so each holds a share of the list through `row`. From
    // here on `rows` is moved from and must not be read.
    const auto lines = std::make_shared<const std::vector<StockPositionRow>>(std::move(rows));
    const auto row = [lines](const PrintContext& c) -> const StockPositionRow& { return lines->at(c.row); };
    // One group level, matching the single entry in layout.groups; group(0, ...) reads it and
    // report(...) reads the sum over the whole report.
    const auto totals = std::make_shared<GroupTotals>(QStringList{kStock.toString(), kValue.toString()}, 1);

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - Estoque ");
    layout.page = PageSetup::letter();
    layout.page.margins.bottom = 20;
    const double width = layout.page.contentWidth();

    Band& header = layout.pageHeader;
    header.height = 24.1;
    addReportTitle(header, QStringLiteral("Estoque "));
    addCompanyBlock(header, company);
    header.text({122.8, 7.0}, QStringLiteral("DATA"), arial)
        .text({133.3, 7.0}, dateText, arial)
        .text({163.0, 7.0}, QStringLiteral("Pagina"), arial)
        .field(
            {175.7, 7.0}, [](const PrintContext& c) { return QString::number(c.page); }, arial);

    Band& columns = layout.columnHeader;
    columns.height = 6.3;
    // The unit value's heading is the only one that comes from the caller, because it names the
    // chosen value basis.
    const struct {
        double x;
        QString text;
    } headings[] = {{2.1, QStringLiteral("CODIGO")},    {25.4, QStringLiteral("REFERENCIA")},
                    {45.5, QStringLiteral("NCM")},      {59.3, QStringLiteral("ICMs")},
                    {67.7, QStringLiteral("UNID")},     {76.2, QStringLiteral("PRODUTO")},
                    {143.9, QStringLiteral("ESTOQUE")}, {163.0, valueHeading},
                    {179.9, QStringLiteral("TOTAL")}};
    for (const auto& heading : headings)
        columns.text({heading.x, 1.0}, heading.text, arial);
    columns.hLine(0, width, 6.0);

    GroupLevel group;
    // The key is the CLASSE text itself, so two spellings of one number, such as "12" and
    // "000012", are different groups even though both look up the same name.
    group.key = [row](const PrintContext& c) { return row(c).group; };
    group.header.height = 5.8;
    group.header.text({2.1, 0.5}, QStringLiteral("GRUPO/FAMILIA: "), arial)
        .field(
            {31.8, 0.5}, [row](const PrintContext& c) { return row(c).group; }, arial)
        .field(
            {44.5, 0.5}, [row](const PrintContext& c) { return row(c).groupName; }, arial);
    group.footer.height = 6.3;
    group.footer.hLine(133.3, width, 0.3)
        .text({112.2, 1.0}, QStringLiteral("TOTAL "), arial)
        .field(
            {143.9, 1.0, kCell, Align::Right},
            [totals](const PrintContext&) { return moneyCell(totals->group(0, kStock)); }, data)
        .field(
            {177.8, 1.0, kCell, Align::Right},
            [totals](const PrintContext&) { return moneyCell(totals->group(0, kValue)); }, data);
    layout.groups = {group};

    Band& detail = layout.detail;
    detail.height = 4.8;
    // A negative stock lowers the sums: -2 units at 5.00 add -2 to the stock and -10.00 to the
    // value. The value is added unrounded, so a sum can differ from the printed cells: two lines
    // of 1.004 print as 1.00 each but add up to 2.008.
    detail.beforePrint = [row, totals](const PrintContext& c) {
        totals->add(kStock, row(c).stock);
        totals->add(kValue, row(c).total());
    };
    // The widths leave a gap before the next column: the reference ends at 25.4 + 18.0 = 43.4,
    // ahead of the NCM at 44.9, and the name at 76.2 + 66.0 = 142.2, ahead of the stock at 143.9.
    // Widening one means moving its neighbour and the heading above.
    detail
        .field(
            {21.7, 0, 0, Align::Right}, [row](const PrintContext& c) { return row(c).code; }, data)
        .field(
            {25.4, 0, 18.0}, [row](const PrintContext& c) { return row(c).reference; }, data)
        .field(
            {44.9, 0, 14.0}, [row](const PrintContext& c) { return row(c).ncm; }, data)
        .field(
            {59.3, 0, 8.0}, [row](const PrintContext& c) { return row(c).icms; }, data)
        .field(
            {67.7, 0, 8.0}, [row](const PrintContext& c) { return row(c).unit; }, data)
        .field(
            {76.2, 0, 66.0}, [row](const PrintContext& c) { return row(c).name; }, data)
        .field(
            {143.9, 0, kCell, Align::Right}, [row](const PrintContext& c) { return plainCell(row(c).stock); }, data)
        .field(
            {163.0, 0, kCell, Align::Right}, [row](const PrintContext& c) { return plainCell(row(c).unitValue); }, data)
        .field(
            {177.8, 0, kCell, Align::Right}, [row](const PrintContext& c) { return moneyCell(row(c).total()); }, data);

    Band& summary = layout.summary;
    summary.height = 10.6;
    // Only the value gets a grand total; the stock sum is printed per group alone.
    summary.hLine(163.0, width, 1.0)
        .text({133.3, 2.0}, QStringLiteral("TOTAL GERAL"), arial)
        .field(
            {177.8, 2.0, kCell, Align::Right},
            [totals](const PrintContext&) { return moneyCell(totals->report(kValue)); }, data);

    // Counted from the shared list, the same one that `row` indexes, so the two cannot disagree.
    layout.rows.count = int(lines->size());
    keepTotals(layout, totals);
    return layout;
}

} // namespace zelmar::reports
