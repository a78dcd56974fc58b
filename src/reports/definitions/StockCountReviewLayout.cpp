/*
 * Builds the printed review of a stock count from its counted lines. Fixed texts are set while the
 * layout is built; fields are functions that read the current row or page during printing. The
 * detail band's beforePrint feeds the surplus and shortage sums, which the group footer and the
 * summary then read. The functions share the line list and the totals through shared pointers,
 * since they run after this function has returned.
 */
#include "reports/definitions/StockCountReviewLayout.h"

#include "core/NumberFormat.h"
#include "ledger/StockCount.h"
#include "reports/definitions/ReportValues.h"
#include "reports/engine/GroupTotals.h"

#include <memory>

namespace zelmar::reports {

namespace {

constexpr QStringView kSurplus = u"SOBRA";
constexpr QStringView kShortage = u"FALTA";

// The pattern asks for one decimal and allows up to three, so a fractional quantity shows more
// than quantityCell would give.
QString quantityText(double value) { return formatNumber(QStringLiteral("##,##0.0##"), value); }

// Compares the codes as numbers, so the text "000012" finds the entry with code 12. A failed
// conversion leaves 0 in code, and the isNumber test keeps such a text from matching a group
// numbered 0. The name is empty when nothing matches.
QString groupName(const std::vector<GroupEntry>& groups, const QString& group)
{
    bool isNumber = false;
    const int code = group.toInt(&isNumber);
    for (const GroupEntry& entry : groups)
        if (isNumber && entry.code == code)
            return entry.name;
    return QString();
}

} // namespace

ReportLayout stockCountReviewLayout(const StockCount& count, const std::vector<GroupEntry>& groups,
                                    const CompanyRow& company, const QDateTime& printedAt)
{
    const FontSpec font = FontSpec::pixels(QStringLiteral("Arial"), 11);
    const FontSpec bold = FontSpec::pixels(QStringLiteral("Arial"), 11, true);
    // Copies the counted lines, so the layout does not depend on the lifetime of `count`. The test
    // asks whether a count is present, not how large it is: a product counted as zero stays in. It
    // is also what lets the detail band dereference `counted` without a check of its own.
    auto counted = std::make_shared<std::vector<StockCountLine>>();
    for (const StockCountLine& line : count.lines)
        if (line.counted)
            counted->push_back(line);
    // Taken from all the lines of the count, since the copied list no longer holds the uncounted
    // ones.
    const int uncounted = countTotals(count.lines).uncounted;
    // c.row is a zero-based index into the counted lines, not into count.lines. The explicit
    // return type avoids copying a line for each cell.
    const auto row = [counted](const PrintContext& c) -> const StockCountLine& { return counted->at(c.row); };
    // The 1 matches the single level in layout.groups, which the footer reads as level 0.
    const auto totals = std::make_shared<GroupTotals>(QStringList{kSurplus.toString(), kShortage.toString()}, 1);

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - Revisão da Contagem");
    layout.page = PageSetup::letter();
    const double width = layout.page.contentWidth();

    Band& header = layout.pageHeader;
    header.height = 24.1;
    addReportTitle(header, QStringLiteral("Revisão da Contagem"));
    addCompanyBlock(header, company);
    // The print time is turned into text once, so it is the same on every page; the page number
    // has to be a field because it changes during printing.
    header.text({112.2, 13.0}, countTitle(count.header).toUpper(), font)
        .text({112.2, 17.0}, QStringLiteral("DATA ") + printedAt.toString(QStringLiteral("dd/MM/yy hh:mm")), font)
        .field(
            {163.0, 17.0}, [](const PrintContext& c) { return QStringLiteral("Pagina %1").arg(c.page); }, font);

    Band& columns = layout.columnHeader;
    columns.height = 6.3;
    columns.text({2.1, 1.0}, QStringLiteral("CODIGO"), bold)
        .text({23.3, 1.0}, QStringLiteral("PRODUTO"), bold)
        .text({96.0, 1.0, 20.0, Align::Right}, QStringLiteral("ESPERADO"), bold)
        .text({117.0, 1.0, 19.0, Align::Right}, QStringLiteral("CONTADO"), bold)
        .text({137.0, 1.0, 19.0, Align::Right}, QStringLiteral("DIFERENÇA"), bold)
        .text({157.0, 1.0, 17.0, Align::Right}, QStringLiteral("VL. UNIT."), bold)
        .text({175.0, 1.0, 20.0, Align::Right}, QStringLiteral("VALOR"), bold)
        .hLine(0, width, 6.0);

    GroupLevel group;
    // Nothing is sorted here: the lines keep the order of count.lines, so those of one group must
    // already stand together to share a header and a footer.
    group.key = [row](const PrintContext& c) { return row(c).group; };
    group.header.height = 6.3;
    // The name's function captures `groups` by value because the parameter is only a reference to
    // the caller's list.
    group.header.text({2.1, 1.0}, QStringLiteral("GRUPO/FAMILIA: "), bold)
        .field(
            {31.8, 1.0}, [row](const PrintContext& c) { return row(c).group; }, bold)
        .field(
            {44.5, 1.0, 100.0}, [row, groups](const PrintContext& c) { return groupName(groups, row(c).group); }, bold);
    group.footer.height = 8.0;
    group.footer.hLine(117.0, width, 1.0)
        .text({117.0, 2.0}, QStringLiteral("SOBRA"), font)
        .field(
            {135.0, 2.0, 19.0, Align::Right},
            [totals](const PrintContext&) { return moneyCell(totals->group(0, kSurplus)); }, font)
        .text({158.0, 2.0}, QStringLiteral("FALTA"), font)
        .field(
            {175.0, 2.0, 20.0, Align::Right},
            [totals](const PrintContext&) { return moneyCell(totals->group(0, kShortage)); }, font);
    layout.groups = {group};

    Band& detail = layout.detail;
    detail.height = 4.5;
    // Surplus and shortage are summed apart and never netted: lines worth 10.00 and -4.00 give
    // SOBRA 10.00 and FALTA 4.00, not 6.00. The shortage is negated so that it prints as a
    // positive amount, and a difference worth 0 adds to neither.
    detail.beforePrint = [row, totals](const PrintContext& c) {
        const double value = countDifferenceValue(row(c));
        if (value > 0)
            totals->add(kSurplus, value);
        else if (value < 0)
            totals->add(kShortage, -value);
    };
    // The value column calls the same countDifferenceValue as beforePrint, so the printed amounts
    // and the sums rest on one calculation.
    detail
        .field(
            {2.1, 0, 19.0, Align::Right}, [row](const PrintContext& c) { return row(c).code; }, font)
        .field(
            {23.3, 0, 72.0}, [row](const PrintContext& c) { return row(c).name; }, font)
        .field(
            {96.0, 0, 20.0, Align::Right}, [row](const PrintContext& c) { return quantityText(row(c).expected); }, font)
        .field(
            {117.0, 0, 19.0, Align::Right}, [row](const PrintContext& c) { return quantityText(*row(c).counted); },
            font)
        .field(
            {137.0, 0, 19.0, Align::Right},
            [row](const PrintContext& c) { return quantityText(countDifference(row(c))); }, font)
        .field(
            {157.0, 0, 17.0, Align::Right}, [row](const PrintContext& c) { return moneyCell(countUnitValue(row(c))); },
            font)
        .field(
            {175.0, 0, 20.0, Align::Right},
            [row](const PrintContext& c) { return moneyCell(countDifferenceValue(row(c))); }, font);

    // The totals are fields because they are complete only after the detail lines have run. The
    // sentence about uncounted products is a fixed text, since that number is already known here.
    Band& summary = layout.summary;
    summary.height = 16.0;
    summary.hLine(117.0, width, 0.5)
        .text({96.0, 1.5}, QStringLiteral("TOTAL SOBRA"), bold)
        .field(
            {135.0, 1.5, 19.0, Align::Right},
            [totals](const PrintContext&) { return moneyCell(totals->report(kSurplus)); }, bold)
        .text({158.0, 1.5}, QStringLiteral("FALTA"), bold)
        .field(
            {175.0, 1.5, 20.0, Align::Right},
            [totals](const PrintContext&) { return moneyCell(totals->report(kShortage)); }, bold)
        .text({2.1, 8.0},
              uncounted == 0 ? QStringLiteral("Todos os produtos foram contados.")
                             : QStringLiteral("Produtos não contados (ficam como estão): %1").arg(uncounted),
              font);

    // Must be the size of the filtered list: with the size of count.lines, at() would throw once
    // c.row passed the last counted line.
    layout.rows.count = int(counted->size());
    keepTotals(layout, totals);
    return layout;
}

} // namespace zelmar::reports
