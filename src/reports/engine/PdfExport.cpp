/*
 * Paints a document into a PDF through an output file that is committed only after painting
 * succeeds and the writer is gone.
 */
#include "reports/engine/PdfExport.h"

#include "reports/engine/ExportFile.h"
#include "reports/engine/PagePainter.h"

#include <QPdfWriter>

namespace zelmar::reports {

void exportPdf(const ReportDocument& document, const QString& path)
{
    ExportFile file(path);
    {
        // Lives in its own block so that it is destroyed before the commit.
        QPdfWriter writer(&file.device());
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Zelmar"));
        if (!paintDocument(writer, document, 0, document.pageCount() - 1))
            throwSaveError(path, QStringLiteral("o PDF não pôde ser gerado"));
    }
    file.commit();
}

} // namespace zelmar::reports
