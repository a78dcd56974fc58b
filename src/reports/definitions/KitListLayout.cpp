/*
 * Lays out the kit list: title, company block and ruled headings in the page header, one line per
 * kit, and a closing rule in the summary. The kits move into a shared vector that the cell
 * functions read by row index when the report is printed, after this function has returned.
 * Nothing is sorted or summed here.
 */
#include "reports/definitions/KitListLayout.h"

#include "core/NumberFormat.h"

#include <memory>

namespace zelmar {

using namespace reports;

namespace {
// Has to hold the lower rule at 30.5, which leaves 1.5 below it.
constexpr double kHeaderHeightMm = 32;
constexpr double kDetailHeightMm = 5;
// Used by the heading and the cells alike, so that moving a column keeps both aligned.
constexpr double kNameX = 30;
constexpr double kValueX = 150; // the value column: right-aligned in [150, 180]
constexpr double kValueWidth = 30;
} // namespace

ReportLayout kitListLayout(std::vector<KitHeader> kits, const CompanyRow& company)
{
    const FontSpec headingFont = FontSpec::pixels(QStringLiteral("Arial"), 11, true);
    const FontSpec detailFont = FontSpec::pixels(QStringLiteral("Arial"), 12);

    ReportLayout layout;
    layout.title = QStringLiteral("RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS");
    layout.page = PageSetup::letter();
    layout.exportFormats = {ExportFormat::Spreadsheet, ExportFormat::Rtf, ExportFormat::Text};
    const double width = layout.page.contentWidth();

    Band& header = layout.pageHeader;
    header.height = kHeaderHeightMm;
    header.text({40, 0}, layout.title, FontSpec::pixels(QStringLiteral("Arial"), 17, true));
    addCompanyBlock(header, company);
    // The headings at 25.5 stand between the rules at 24 and 30.5.
    header.hLine(0, width, 24)
        .text({0, 25.5}, QStringLiteral("CODIGO"), headingFont)
        .text({kNameX, 25.5}, QStringLiteral("DESCRIÇÃO"), headingFont)
        .text({kValueX, 25.5, kValueWidth, Align::Right}, QStringLiteral("VALOR"), headingFont)
        .hLine(0, width, 30.5);

    const auto rows = std::make_shared<const std::vector<KitHeader>>(std::move(kits));
    // Taken from the shared vector, as the parameter is empty after the move; it also keeps the
    // index given to at() in range.
    layout.rows.count = int(rows->size());
    layout.detail.height = kDetailHeightMm;
    layout.detail.field({0, 0}, [rows](const PrintContext& c) { return rows->at(c.row).code; }, detailFont)
        .field({kNameX, 0}, [rows](const PrintContext& c) { return rows->at(c.row).name; }, detailFont)
        .field({kValueX, 0, kValueWidth, Align::Right},
               [rows](const PrintContext& c) { return formatNumber(QStringLiteral("0.00"), rows->at(c.row).value); },
               detailFont);

    layout.summary.height = 2;
    layout.summary.hLine(0, width, 1);
    return layout;
}

} // namespace zelmar
