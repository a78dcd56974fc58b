/*
 * Describes a printed sheet as three bands: a header that grows with the company's details, a
 * detail band repeated for each pending line, and a summary. Header positions follow from what
 * addCompanyPairs returns, while the detail fields fetch their row only when they print.
 */
#include "stock/EntryOrderLayout.h"

#include "core/NumberFormat.h"
#include "reports/definitions/OrderSheet.h"

#include <memory>

namespace zelmar::reports {

namespace {
constexpr double kNameX = 32;
constexpr double kQuantityX = 160;
constexpr double kDetailHeight = 5;
} // namespace

ReportLayout entryOrderLayout(std::vector<PendingLine> lines, const PartyAddress& company, const QString& title,
                              const QString& quantityHeading)
{
    ReportLayout layout;
    layout.title = title;
    layout.page = PageSetup::a4();
    const double width = layout.page.contentWidth();

    Band& header = layout.pageHeader;
    header.firstPageOnly = true;
    header.text({0, 2, width, Align::Centre}, title,
                FontSpec::pixels(QStringLiteral("Arial"), kSheetTitleFontPx, true));
    const double companyTop = 13;
    // Everything below the company block hangs on this value: if addCompanyPairs returns 15, the
    // rule stands at 13 + 15 + 1 = 29 and the band is 36 high.
    const double rule = companyTop + addCompanyPairs(header, company, companyTop) + 1;
    header.hLine(0, width, rule)
        .text({1, rule + 1.5}, QStringLiteral("Codigo"), sheetLabelFont())
        .text({kNameX + 1, rule + 1.5}, QStringLiteral("Produto"), sheetLabelFont())
        .text({kQuantityX, rule + 1.5, width - kQuantityX - 1, Align::Right}, quantityHeading, sheetLabelFont());
    header.height = rule + 7;
    header.frame(QRectF(0, 0, width, header.height));

    // The field functions run after this function has returned, so they share ownership of the
    // rows; a reference to the parameter would dangle.
    const auto rows = std::make_shared<const std::vector<PendingLine>>(std::move(lines));
    layout.rows.count = int(rows->size());
    Band& detail = layout.detail;
    detail.height = kDetailHeight;
    const FontSpec font = sheetValueFont();
    // Each column stops short of the next vertical line: the name starts at 33 and is 160 - 32 - 2
    // = 126 wide, so it ends at 159.
    detail
        .field(
            {1, 0.5, kNameX - 2}, [rows](const PrintContext& c) { return rows->at(c.row).code; }, font)
        .vLine(kNameX, 0, kDetailHeight)
        .field(
            {kNameX + 1, 0.5, kQuantityX - kNameX - 2}, [rows](const PrintContext& c) { return rows->at(c.row).name; },
            font)
        .vLine(kQuantityX, 0, kDetailHeight)
        .field(
            {kQuantityX, 0.5, width - kQuantityX - 1, Align::Right},
            [rows](const PrintContext& c) { return formatNumber(QStringLiteral("0.###"), rows->at(c.row).quantity); },
            font);

    Band& summary = layout.summary;
    summary.height = 40;
    summary.hLine(0, width, 0).text({1, 2}, QStringLiteral("Observação"), sheetLabelFont());
    addSignatureLines(summary, width, 30, {QStringLiteral("Encarregado"), QString(), QString()});
    return layout;
}

} // namespace zelmar::reports
