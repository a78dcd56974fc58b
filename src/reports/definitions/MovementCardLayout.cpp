/*
 * Builds the movement card as a ReportLayout: the product and the time of printing in the page
 * header, one line per movement, and the period's totals in the summary. The cells are callbacks
 * over one shared vector of rows. Each line adds its entry and exit to a shared GroupTotals before
 * it prints, and the summary reads the sums from there. Dates, numbers and quantities that a row
 * leaves unset print as blank cells.
 */
#include "reports/definitions/MovementCardLayout.h"

#include "reports/definitions/ReportValues.h"
#include "reports/engine/GroupTotals.h"

#include <memory>

namespace zelmar::reports {

namespace {

// Keys of the two sums in GroupTotals; the detail adds under them and the summary reads under
// them.
constexpr QStringView kEntries = u"ENTRADA";
constexpr QStringView kExits = u"SAIDA";

// Tests whether a value is present, not whether it is zero: an unset quantity prints blank, while
// a 0 goes on to quantityCell.
QString quantityOrBlank(const std::optional<double>& value) { return value ? quantityCell(*value) : QString(); }
QString numberOrBlank(const std::optional<int>& value) { return value ? QString::number(*value) : QString(); }
// x is the right edge of the text, and the width is left at 0, so the place sets no cell width.
Place endingAt(double x) { return {x, 0, 0, Align::Right}; }

} // namespace

ReportLayout movementCardLayout(std::vector<MovementCardRow> rows, const CompanyRow& company,
                                const QString& productLine, const QDateTime& printedAt)
{
    const FontSpec arial = FontSpec::pixels(QStringLiteral("Arial"), 11);
    const FontSpec arial12 = FontSpec::pixels(QStringLiteral("Arial"), 12);
    const auto lines = std::make_shared<const std::vector<MovementCardRow>>(std::move(rows));
    // The lambda holds the shared pointer, and the callbacks copy the lambda, so the rows stay
    // alive with the layout. The returned reference avoids copying a row for each cell.
    const auto row = [lines](const PrintContext& c) -> const MovementCardRow& { return lines->at(c.row); };
    // No group levels, since the card has no groups; the summary reads the report sums alone.
    const auto totals = std::make_shared<GroupTotals>(QStringList{kEntries.toString(), kExits.toString()}, 0);

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - Ficha de Movimento");
    layout.page = PageSetup::letter();
    const double width = layout.page.contentWidth();

    Band& header = layout.pageHeader;
    header.height = 28.3;
    addReportTitle(header, QStringLiteral("Ficha de Movimento"), 59.3);
    addCompanyBlock(header, company);
    // The print time and the product line are fixed when the layout is built, so each page header
    // shows the same time.
    header.text({112.2, 7.0}, QStringLiteral("DATA"), arial)
        .text({124.9, 7.0}, printedAt.toString(QStringLiteral("dd/MM/yy HH:mm:ss")), arial)
        .text({2.1, 23.3}, productLine, arial12);

    Band& columns = layout.columnHeader;
    columns.height = 6.3;
    columns.text({2.1, 1.0}, QStringLiteral("Data"), arial12)
        .text({16.9, 1.0}, QStringLiteral("Historico"), arial12)
        .text({82.6, 1.0}, QStringLiteral("Forne"), arial12)
        .text({95.2, 1.0}, QStringLiteral("Cliente"), arial12)
        .text({110.1, 1.0}, QStringLiteral("C Custo"), arial12)
        .text({139.7, 1.0}, QStringLiteral("Entrada"), arial12)
        .text({163.0, 1.0}, QStringLiteral("Saida"), arial12)
        .hLine(0, width, 6.0);

    Band& detail = layout.detail;
    detail.height = 4.8;
    // An unset quantity counts as 0 here although its cell stays blank: entries of 5, unset and 3
    // add up to 8.
    detail.beforePrint = [row, totals](const PrintContext& c) {
        totals->add(kEntries, row(c).entry.value_or(0.0));
        totals->add(kExits, row(c).exit.value_or(0.0));
    };
    // The history is held to a width of 64.0, so it ends at 80.9, before the "Forne" heading at
    // 82.6. The columns after it are placed by their right edges.
    detail
        .field(
            endingAt(15.0),
            [row](const PrintContext& c) {
                // The date is optional and must be tested before it is read; a row without one
                // prints a blank cell.
                return row(c).date ? row(c).date->toString(QStringLiteral("dd/MM/yy")) : QString();
            },
            arial12)
        .field(
            {16.9, 0, 64.0}, [row](const PrintContext& c) { return row(c).history; }, arial12)
        .field(
            endingAt(91.3), [row](const PrintContext& c) { return numberOrBlank(row(c).supplier); }, arial12)
        .field(
            endingAt(106.1), [row](const PrintContext& c) { return numberOrBlank(row(c).client); }, arial12)
        .field(
            endingAt(123.1), [row](const PrintContext& c) { return numberOrBlank(row(c).costCentre); }, arial12)
        .field(
            endingAt(150.6), [row](const PrintContext& c) { return quantityOrBlank(row(c).entry); }, arial12)
        .field(
            endingAt(177.8), [row](const PrintContext& c) { return quantityOrBlank(row(c).exit); }, arial12);

    Band& summary = layout.summary;
    summary.height = 5.8;
    // The sums are read inside callbacks, when the summary prints. Reading them while the layout
    // is being built would be too early, as no line has added its quantities yet.
    summary.text(endingAt(125.2), QStringLiteral("Total do Período"), arial12)
        .field(
            endingAt(150.5), [totals](const PrintContext&) { return quantityCell(totals->report(kEntries)); }, arial12)
        .field(
            endingAt(177.8), [totals](const PrintContext&) { return quantityCell(totals->report(kExits)); }, arial12);

    // Taken from lines, because rows was emptied by the move above.
    layout.rows.count = int(lines->size());
    // Receives the same totals object that the detail and summary callbacks share, not a second
    // set of sums.
    keepTotals(layout, totals);
    return layout;
}

} // namespace zelmar::reports
