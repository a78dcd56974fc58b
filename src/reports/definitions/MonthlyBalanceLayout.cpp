/*
 * Builds the monthly balance as a ReportLayout whose cells are callbacks over one shared vector of
 * rows and one shared GroupTotals. Each detail line adds its entries, exits and value to the
 * totals before it prints; the group footer then reads the sums of its group, and the summary
 * reads the value of the whole report. The rows are used in the order given, which
 * readMonthlyBalanceRows has already sorted by group and code.
 */
#include "reports/definitions/MonthlyBalanceLayout.h"

#include "reports/definitions/ReportValues.h"
#include "reports/engine/GroupTotals.h"

#include <memory>

namespace zelmar::reports {

namespace {

// The keys under which GroupTotals keeps its sums; adding and reading must use the same one. They
// are not the printed headings, which are written out separately.
constexpr QStringView kEntries = u"ENTRADAS";
constexpr QStringView kExits = u"SAIDAS";
constexpr QStringView kValue = u"VALOR";
constexpr double kCell = 12.2;

// x is the left edge, and the figure ends 12.2 further on: cellAt(108.2) ends at 120.4. The group
// footer starts its entries total at the same 108.2, so the sum stands under its column.
Place cellAt(double x) { return {x, 0, kCell, Align::Right}; }

} // namespace

ReportLayout monthlyBalanceLayout(std::vector<MonthlyBalanceRow> rows, const CompanyRow& company, const QString& period,
                                  const QString& valueHeading)
{
    const FontSpec arial = FontSpec::pixels(QStringLiteral("Arial"), 11);
    const FontSpec mono = FontSpec::pixels(QStringLiteral("Lucida Console"), 9);
    const auto lines = std::make_shared<const std::vector<MonthlyBalanceRow>>(std::move(rows));
    // Hands out a reference into the shared vector, so reading a cell copies no row; at() throws
    // for a row number outside it.
    const auto row = [lines](const PrintContext& c) -> const MonthlyBalanceRow& { return lines->at(c.row); };
    // Three sums over one group level, the single level added to the layout below; the footer
    // reads it as group 0.
    const auto totals =
        std::make_shared<GroupTotals>(QStringList{kEntries.toString(), kExits.toString(), kValue.toString()}, 1);

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - Balanço");
    layout.page = PageSetup::letter();
    const double width = layout.page.contentWidth();

    Band& header = layout.pageHeader;
    header.height = 24.1;
    addReportTitle(header, QStringLiteral("Balanço"));
    addCompanyBlock(header, company);
    // The period is a fixed text, but the page number has to be a field, because it is known only
    // while a page prints.
    header.text({112.2, 7.0}, QStringLiteral("DATA"), arial)
        .text({127.0, 7.0}, period, arial)
        .text({163.0, 11.0}, QStringLiteral("Pagina"), arial)
        .field(
            {179.9, 11.0}, [](const PrintContext& c) { return QString::number(c.page); }, arial);

    Band& columns = layout.columnHeader;
    columns.height = 4.8;
    // The unit value's heading comes from the caller, since a row carries the figure but not the
    // basis it was read on.
    const struct {
        double x;
        QString text;
    } headings[] = {
        {2.1, QStringLiteral("CODIGO")},   {16.9, QStringLiteral("PRODUTO")},  {72.0, QStringLiteral("NCM")},
        {83.0, QStringLiteral("UNID")},    {91.8, QStringLiteral("ANTERIOR")}, {108.6, QStringLiteral("ENTRADAS")},
        {126.0, QStringLiteral("SAIDAS")}, {143.9, QStringLiteral("ATUAL")},   {160.9, valueHeading},
        {179.9, QStringLiteral("TOTAL")}};
    for (const auto& heading : headings)
        columns.text({heading.x, 0}, heading.text, arial);
    columns.hLine(0, width, 4.6);

    GroupLevel group;
    // The key is the stored CLASSE text, the same text the rows are sorted by, so the products of
    // one group lie side by side.
    group.key = [row](const PrintContext& c) { return row(c).group; };
    group.header.height = 5.8;
    group.header.text({2.1, 0.5}, QStringLiteral("CENTRO DE CUSTO : "), arial)
        .field(
            {33.9, 0.5}, [row](const PrintContext& c) { return row(c).group; }, arial);
    group.footer.height = 6.3;
    // The footer sums entries, exits and value; the previous and current balances get no group
    // total.
    group.footer.hLine(80.4, width, 0.3)
        .text({69.8, 1.0}, QStringLiteral("TOTAL "), mono)
        .field(
            {108.2, 1.0, kCell, Align::Right},
            [totals](const PrintContext&) { return quantityCell(totals->group(0, kEntries)); }, mono)
        .field(
            {125.1, 1.0, kCell, Align::Right},
            [totals](const PrintContext&) { return quantityCell(totals->group(0, kExits)); }, mono)
        .field(
            {175.9, 1.0, kCell, Align::Right},
            [totals](const PrintContext&) { return moneyCell(totals->group(0, kValue)); }, mono);
    layout.groups = {group};

    Band& detail = layout.detail;
    detail.height = 4.8;
    // Adding here, line by line, means a footer sees the rows printed before it. The value is the
    // closing balance times the unit value: 10 before, 5 in and 3 out at 2.50 add 12 x 2.50 =
    // 30.00.
    detail.beforePrint = [row, totals](const PrintContext& c) {
        const MonthlyBalanceRow& r = row(c);
        totals->add(kEntries, r.entries);
        totals->add(kExits, r.exits);
        totals->add(kValue, r.total());
    };
    // The code is placed by its right edge at 18.5. The name is held to a width of 49.5, so it
    // ends at 70.7, just before the NCM column at 71.4.
    detail
        .field(
            {18.5, 0, 0, Align::Right}, [row](const PrintContext& c) { return row(c).code; }, mono)
        .field(
            {21.2, 0, 49.5, Align::Left}, [row](const PrintContext& c) { return row(c).name; }, mono)
        .field(
            {71.4, 0}, [row](const PrintContext& c) { return row(c).ncm; }, mono)
        .field(
            {84.5, 0}, [row](const PrintContext& c) { return row(c).unit; }, mono)
        .field(
            cellAt(91.3), [row](const PrintContext& c) { return quantityCell(row(c).previous); }, mono)
        .field(
            cellAt(108.2), [row](const PrintContext& c) { return quantityCell(row(c).entries); }, mono)
        .field(
            cellAt(125.1), [row](const PrintContext& c) { return quantityCell(row(c).exits); }, mono)
        .field(
            cellAt(142.1), [row](const PrintContext& c) { return quantityCell(row(c).current()); }, mono)
        .field(
            cellAt(161.1), [row](const PrintContext& c) { return moneyCell(row(c).unitValue); }, mono)
        .field(
            cellAt(175.9), [row](const PrintContext& c) { return moneyCell(row(c).total()); }, mono);

    // report() gives the sum over the whole report, where the footer's group(0, ...) gives that of
    // one group. It shares the footer's 175.9, so both totals line up with the TOTAL column.
    Band& summary = layout.summary;
    summary.height = 10.6;
    summary.hLine(163.0, 195.0, 1.0)
        .text({146.1, 2.0}, QStringLiteral("TOTAL GERAL"), mono)
        .field(
            {175.9, 2.0, kCell, Align::Right},
            [totals](const PrintContext&) { return moneyCell(totals->report(kValue)); }, mono);

    // rows was moved into lines above, so its size must be taken from lines.
    layout.rows.count = int(lines->size());
    keepTotals(layout, totals);
    return layout;
}

} // namespace zelmar::reports
