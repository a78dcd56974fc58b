/*
 * Builds the entry and the exit listing of the stock ledger from one common layout. The two public
 * functions only fill a ListingStyle with texts, positions and fonts and pass it on with the rows.
 * The common part moves the rows into shared storage, which the cell functions read while
 * printing. Only the entry listing sums an amount: each line adds to the totals before it prints,
 * and the summary shows the result.
 */
#include "reports/definitions/LedgerListingLayout.h"

#include "reports/definitions/ListingParts.h"
#include "reports/definitions/ReportValues.h"
#include "reports/engine/GroupTotals.h"

#include <memory>

namespace zelmar::reports {

namespace {

constexpr QStringView kAmount = u"TOTAL";

// Where the two listings differ.
struct ListingStyle {
    QString subject;
    QString quantityHeading;
    // Places both the heading and the dates below it.
    double dateX;
    // The right edge of the codes; it has to stay left of dateX, or codes run into the dates.
    double codeEnd;
    // Kept apart from locationX because the entry listing sets its heading at 114.3 and its cells
    // at 114.6.
    double locationHeadingX;
    double locationX;
    double quantityEnd;
    FontSpec columnFont;
    FontSpec dataFont;
    // Separate from dataFont because the entry listing prints its data in Lucida Console but the
    // location in Arial.
    FontSpec locationFont;
    bool totalsAmount; // the summary sums value × quantity
};

// Everything that differs between the listings comes in through the style; a position written out
// here applies to both.
ReportLayout listingLayout(std::vector<LedgerListingRow> rows, const CompanyRow& company, const QString& period,
                           const ListingStyle& style)
{
    const FontSpec arial = FontSpec::pixels(QStringLiteral("Arial"), 11);
    const auto lines = std::make_shared<const std::vector<LedgerListingRow>>(std::move(rows));
    const auto row = [lines](const PrintContext& c) -> const LedgerListingRow& { return lines->at(c.row); };
    // The 0 means no group levels: only the report total is used.
    const auto totals = std::make_shared<GroupTotals>(QStringList{kAmount.toString()}, 0);

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - ") + style.subject;
    layout.page = PageSetup::letter();
    const double width = layout.page.contentWidth();

    Band& header = layout.pageHeader;
    header.height = 24.1;
    addReportTitle(header, style.subject, 59.3);
    addCompanyBlock(header, company);
    header.text({95.2, 19.0}, QStringLiteral("PERIODO DE"), arial).text({115.3, 19.0}, period, arial);

    Band& columns = layout.columnHeader;
    columns.height = 6.3;
    columns.text({2.1, 1.0}, QStringLiteral("CODIGO"), style.columnFont)
        .text({style.dateX, 1.0}, QStringLiteral("DATA"), style.columnFont)
        .text({38.1, 1.0}, QStringLiteral("PRODUTO"), style.columnFont)
        .text({style.locationHeadingX, 1.0}, QStringLiteral("Local/Estoque"), style.columnFont)
        .text({156.6, 1.0}, QStringLiteral("Valor"), style.columnFont)
        .text({173.6, 1.0}, style.quantityHeading, style.columnFont)
        .hLine(0, width, 6.0);

    Band& detail = layout.detail;
    detail.height = 4.8;
    // The widths of name and location follow from locationX. For entries the name gets 114.6 -
    // 39.0 = 75.6 and ends at 38.4 + 75.6 = 114.0, just short of the location, which gets 155.0 -
    // 114.6 = 40.4 and so ends at 155.0 in either listing. An invalid date prints as an empty
    // cell.
    detail
        .field(
            {style.codeEnd, 0, 0, Align::Right}, [row](const PrintContext& c) { return row(c).code; }, style.dataFont)
        .field(
            {style.dateX, 0}, [row](const PrintContext& c) { return row(c).date.toString(QStringLiteral("dd/MM/yy")); },
            style.dataFont)
        .field(
            {38.4, 0, style.locationX - 39.0}, [row](const PrintContext& c) { return row(c).name; }, style.dataFont)
        .field(
            {style.locationX, 0, 155.0 - style.locationX}, [row](const PrintContext& c) { return row(c).location; },
            style.locationFont)
        .field(
            endingAt(169.6), [row](const PrintContext& c) { return numberCell(QStringLiteral("0.00"), row(c).value); },
            style.dataFont)
        .field(
            endingAt(style.quantityEnd), [row](const PrintContext& c) { return quantityCell(row(c).quantity); },
            style.dataFont);

    layout.summary.height = 5.8;
    // The adding and the printing of the total are set up together; without them the summary is an
    // empty band of the same height.
    if (style.totalsAmount) {
        detail.beforePrint = [row, totals](const PrintContext& c) {
            // A line of 4 units at 2.50 adds 10.00.
            totals->add(kAmount, row(c).value * row(c).quantity);
        };
        layout.summary.text({133.6, 0.5, 0, Align::Right}, QStringLiteral("Total"), style.dataFont)
            .field(
                endingAt(169.6, 0.5), [totals](const PrintContext&) { return moneyCell(totals->report(kAmount)); },
                style.dataFont);
    }

    layout.rows.count = int(lines->size());
    keepTotals(layout, totals);
    return layout;
}

} // namespace

ReportLayout entryListingLayout(std::vector<LedgerListingRow> rows, const CompanyRow& company, const QString& period)
{
    const FontSpec mono = FontSpec::pixels(QStringLiteral("Lucida Console"), 11);
    // The values follow the field order of ListingStyle: two texts, five positions, three fonts
    // and the flag. The positions are all doubles, so two swapped ones still compile and only show
    // on the printed page.
    return listingLayout(std::move(rows), company, period,
                         {QStringLiteral("Relatorio de Entradas"), QStringLiteral("Entrada"), 23.3, 21.5, 114.3, 114.6,
                          190.8, FontSpec::pixels(QStringLiteral("Arial"), 11), mono,
                          FontSpec::pixels(QStringLiteral("Arial"), 11), true});
}

ReportLayout exitListingLayout(std::vector<LedgerListingRow> rows, const CompanyRow& company, const QString& period)
{
    const FontSpec arial = FontSpec::pixels(QStringLiteral("Arial"), 11);
    // The location cells start further left than in the entry listing, at 97.4, so the name
    // narrows to 97.4 - 39.0 = 58.4. The closing false turns the total off.
    return listingLayout(std::move(rows), company, period,
                         {QStringLiteral("Relatorio de Saidas"), QStringLiteral("Saidas"), 25.4, 23.5, 97.4, 97.4,
                          188.6, FontSpec::pixels(QStringLiteral("Arial"), 12), arial, arial, false});
}

} // namespace zelmar::reports
