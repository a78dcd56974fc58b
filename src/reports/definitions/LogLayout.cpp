/*
 * Describes the log report as a ReportLayout without printing it. The title band gets fixed texts
 * at once, while the detail fields are callbacks that look up the row named by the print context.
 * The rows move into a shared vector owned by those callbacks, so the layout stays usable after
 * this call returns.
 */
#include "reports/definitions/LogLayout.h"

#include <memory>

namespace zelmar::reports {

namespace {

constexpr double kTitleHeightMm = 17.7;
constexpr double kDetailHeightMm = 4.8;
// These three positions serve both the headings and the detail fields, which keeps each heading
// above its data when one is moved.
constexpr double kDataX = 2.1;
constexpr double kUsuarioX = 40.2;
constexpr double kHistoricoX = 76.2;

} // namespace

ReportLayout logReportLayout(std::vector<LogRow> rows, const QString& companyLine, const QDateTime& printedAt)
{
    const FontSpec arial = FontSpec::pixels(QStringLiteral("Arial"), 13);
    const FontSpec arialBold = FontSpec::pixels(QStringLiteral("Arial"), 13, true);
    const FontSpec detailFont = FontSpec::points(QStringLiteral("Arial"), 10);

    ReportLayout layout;
    layout.title = QStringLiteral("Relatório de Controle de Acesso do Sistema");
    layout.page = PageSetup::a4();
    layout.exportFormats = {ExportFormat::Pdf, ExportFormat::Text, ExportFormat::Rtf, ExportFormat::Spreadsheet};

    Band& title = layout.pageHeader;
    title.height = kTitleHeightMm;
    // The column headings belong to this band too, so they appear on the first page alone.
    title.firstPageOnly = true;
    title.text({59.3, 2.1}, QStringLiteral("Relatório de Controle de Acesso do Sistema"), arialBold)
        .text({kDataX, 8.5}, companyLine, arial)
        .text({160.9, 8.5}, printedAt.toString(QStringLiteral("dd/MM/yy HH:mm:ss")), arial)
        .text({kDataX, 12.7}, QStringLiteral("Data/Hora"), arial)
        .text({kUsuarioX, 12.7}, QStringLiteral("Usuario"), arial)
        .text({kHistoricoX, 12.7}, QStringLiteral("Historico"), arial)
        .hLine(0, layout.page.contentWidth(), kTitleHeightMm);

    // Each callback holds its own copy of this pointer, and the rows live as long as one of them
    // does.
    const auto lines = std::make_shared<const std::vector<LogRow>>(std::move(rows));
    // Counted from the shared vector, since rows has been moved from by now.
    layout.rows.count = int(lines->size());
    layout.detail.height = kDetailHeightMm;
    layout.detail.field({kDataX, 0}, [lines](const PrintContext& c) { return lines->at(c.row).data; }, detailFont)
        .field({kUsuarioX, 0}, [lines](const PrintContext& c) { return lines->at(c.row).usuario; }, detailFont)
        .field({kHistoricoX, 0}, [lines](const PrintContext& c) { return lines->at(c.row).historico; }, detailFont);
    return layout;
}

} // namespace zelmar::reports
