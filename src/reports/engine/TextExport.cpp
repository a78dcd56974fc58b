/*
 * Builds each page's grid lines into one string and writes it as UTF-8 before starting the next,
 * then commits the file once after the last page.
 */
#include "reports/engine/TextExport.h"

#include "reports/engine/ExportFile.h"
#include "reports/engine/TextGrid.h"

namespace zelmar::reports {

void exportText(const ReportDocument& document, const QString& path)
{
    ExportFile file(path);
    for (int page = 0; page < document.pageCount(); ++page) {
        QString text = page > 0 ? QStringLiteral("\f") : QString();
        for (const QString& line : pageTextGrid(document, page))
            text += line + QStringLiteral("\r\n");
        file.write(text.toUtf8());
    }
    file.commit();
}

} // namespace zelmar::reports
