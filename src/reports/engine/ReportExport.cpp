/*
 * Ties each export format to its dialog filter, its file suffix and the function that writes it. A
 * new format needs a case in all three switches, and its filter pattern and suffix have to agree.
 */
#include "reports/engine/ReportExport.h"

#include "reports/engine/PdfExport.h"
#include "reports/engine/RtfExport.h"
#include "reports/engine/TextExport.h"
#include "reports/engine/XlsxExport.h"

namespace zelmar::reports {

QString exportFilter(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf:
        return QStringLiteral("Documento PDF (*.pdf)");
    case ExportFormat::Text:
        return QStringLiteral("Arquivo texto (*.txt)");
    case ExportFormat::Rtf:
        return QStringLiteral("Documento RTF (*.rtf)");
    case ExportFormat::Spreadsheet:
        return QStringLiteral("Planilha Excel (*.xlsx)");
    }
    // Reached only by a value outside the enumerators, which gets an empty filter.
    return QString();
}

QString exportSuffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf:
        return QStringLiteral("pdf");
    case ExportFormat::Text:
        return QStringLiteral("txt");
    case ExportFormat::Rtf:
        return QStringLiteral("rtf");
    case ExportFormat::Spreadsheet:
        return QStringLiteral("xlsx");
    }
    return QString();
}

// Hands over to the writer of the format and catches nothing, so whatever that writer throws
// reaches the caller.
void exportDocument(const ReportDocument& document, ExportFormat format, const QString& path)
{
    switch (format) {
    case ExportFormat::Pdf:
        return exportPdf(document, path);
    case ExportFormat::Text:
        return exportText(document, path);
    case ExportFormat::Rtf:
        return exportRtf(document, path);
    case ExportFormat::Spreadsheet:
        return exportXlsx(document, path);
    }
}

} // namespace zelmar::reports
