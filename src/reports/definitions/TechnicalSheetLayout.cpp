/*
 * Builds the description of a kit's technical sheet; nothing is printed here. Headings and
 * captions are fixed while the layout is built, whereas the item cells and the sum are hooks that
 * run during rendering. Those hooks share the item list and one set of running sums. Each detail
 * row adds its amount before it prints, the summary reads the result, and the sums go back to zero
 * once the summary has printed.
 */
#include "reports/definitions/TechnicalSheetLayout.h"

#include "core/NumberFormat.h"
#include "core/Routines.h"
#include "reports/engine/GroupTotals.h"

#include <memory>

namespace zelmar {

using namespace reports;

namespace {

constexpr QStringView kTotal = u"TOTAL";
constexpr double kHeaderHeightMm = 30;
constexpr double kColumnHeaderHeightMm = 6;
constexpr double kDetailHeightMm = 5;
constexpr double kNameX = 28;
// The number columns, right-aligned in [x, x + width].
constexpr Place kQuantity{92, 0, 30, Align::Right};
// The number columns leave 4 mm between them: quantity ends at 122, cost runs from 126 to 154 and
// the line total from 158 to 188.
constexpr Place kCost{126, 0, 28, Align::Right};
constexpr Place kLineTotal{158, 0, 30, Align::Right};

// Works on its own copy, so one column constant serves the caption row and every summary row, each
// at its own height.
Place at(Place place, double y)
{
    place.y = y;
    return place;
}

// A padded figure as the sheet's columns take it: the number alone, right-aligned by its place.
QString figure(const QString& pattern, int width, double value)
{
    return RightAlignNumber(pattern, width, value).trimmed();
}

} // namespace

ReportLayout technicalSheetLayout(TechnicalSheet sheet, const CompanyRow& company, const QDateTime& printedAt)
{
    const FontSpec labelFont = FontSpec::pixels(QStringLiteral("Arial"), 11, true);
    const FontSpec valueFont = FontSpec::pixels(QStringLiteral("Arial"), 11);
    const FontSpec detailFont = FontSpec::pixels(QStringLiteral("Arial"), 12);
    const FontSpec totalFont = FontSpec::pixels(QStringLiteral("Arial"), 12, true);
    const QString money = QStringLiteral("#,##0.00");

    ReportLayout layout;
    layout.title = QStringLiteral("FICHA TÉCNICA");
    layout.page = PageSetup::letter();
    layout.exportFormats = {ExportFormat::Text, ExportFormat::Pdf, ExportFormat::Spreadsheet, ExportFormat::Rtf};
    const double width = layout.page.contentWidth();

    Band& header = layout.pageHeader;
    // The company block puts its lines at 7, 11, 15 and 19 mm, which leaves room for the product
    // line at 24.5 within these 30 mm.
    header.height = kHeaderHeightMm;
    header.text({80, 0}, layout.title, FontSpec::pixels(QStringLiteral("Arial"), 17, true));
    addCompanyBlock(header, company);
    header.text({140, 7}, QStringLiteral("DATA"), labelFont)
        .text({152, 7}, printedAt.toString(QStringLiteral("dd/MM/yy HH:mm:ss")), valueFont)
        .text({0, 24.5}, QStringLiteral("Produto"), labelFont)
        .text({19.1, 24.5}, sheet.heading, FontSpec::pixels(QStringLiteral("Arial"), 12, true));

    Band& columns = layout.columnHeader;
    columns.height = kColumnHeaderHeightMm;
    columns.hLine(0, width, 0)
        .text({0, 1}, QStringLiteral("CODIGO"), labelFont)
        .text({kNameX, 1}, QStringLiteral("PRODUTO"), labelFont)
        .text(at(kQuantity, 1), QStringLiteral("QUANT."), labelFont)
        .text(at(kCost, 1), QStringLiteral("CUSTO"), labelFont)
        .text(at(kLineTotal, 1), QStringLiteral("TOTAL"), labelFont)
        .hLine(0, width, 5.5);

    // The hooks outlive this call, so they share ownership of the list instead of referring to the
    // parameter. From here on `sheet.items` has been moved from and must not be read; the other
    // members of `sheet` are still intact.
    const auto items = std::make_shared<const std::vector<KitItemCost>>(std::move(sheet.items));
    // Zero group levels, because this layout has no groups; keepTotals() throws when the two
    // numbers differ.
    const auto totals = std::make_shared<GroupTotals>(QStringList{kTotal.toString()}, 0);
    layout.rows.count = int(items->size());
    layout.detail.height = kDetailHeightMm;
    layout.detail.beforePrint = [items, totals](const PrintContext& c) { totals->add(kTotal, items->at(c.row).total()); };
    layout.detail.field({0, 0}, [items](const PrintContext& c) { return items->at(c.row).productCode; }, detailFont)
        .field({kNameX, 0}, [items](const PrintContext& c) { return items->at(c.row).name; }, detailFont)
        .field(kQuantity, [items](const PrintContext& c) {
            return figure(QStringLiteral("#,##0.00000000"), 13, items->at(c.row).quantity);
        }, detailFont)
        .field(kCost, [items, money](const PrintContext& c) {
            // An item without a cost prints as zero in this column.
            return figure(money, 12, items->at(c.row).cost.value_or(0.0));
        }, detailFont)
        .field(kLineTotal, [items, money](const PrintContext& c) { return figure(money, 12, items->at(c.row).total()); },
               detailFont);

    // Runs when the summary prints, not now, when the sum is still zero. Two summary lines use it
    // and so show the same figure.
    const auto total = [totals, money](const PrintContext&) { return formatNumber(money, totals->report(kTotal)); };
    Band& summary = layout.summary;
    summary.height = 18;
    summary.hLine(0, width, 0.5)
        .text({100, 2}, QStringLiteral("TOTAL GERAL"), totalFont)
        .field(at(kLineTotal, 2), total, totalFont)
        .text({100, 7}, QStringLiteral("Custo da Composição"), totalFont)
        .field(at(kLineTotal, 7), total, totalFont)
        .text({100, 12}, QStringLiteral("Custo Total"), totalFont)
        .text(at(kLineTotal, 12), sheet.kitValueText.trimmed(), totalFont);
    // Wraps the summary's after-print hook, so a hook assigned to the summary after this call
    // would replace the reset.
    keepTotals(layout, totals);
    return layout;
}

} // namespace zelmar
