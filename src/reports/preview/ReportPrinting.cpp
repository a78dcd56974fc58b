/*
 * Sends a document's pages to a printer while a progress dialog counts them and offers to cancel.
 * The direct way looks up the default printer, renders the layout and then joins the same path
 * that the preview uses.
 */
#include "reports/preview/ReportPrinting.h"

#include "core/ZelmarError.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/ReportRenderer.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

#include <algorithm>

namespace zelmar::reports {

void printDocument(const ReportDocument& document, QPrinter& printer, QWidget* parent)
{
    const int pages = document.pageCount();
    int first = 0;
    int last = pages - 1;
    // Printer pages count from 1, and 0 means that none was set. Of 10 pages, a range of 3 to 20
    // becomes first 2 and last 9.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::clamp(printer.fromPage() - 1, 0, last);
        last = std::clamp(printer.toPage() - 1, first, last);
    }
    printer.setDocName(document.title);

    QProgressDialog progress(QStringLiteral("Imprimindo..."), QStringLiteral("Cancelar"), 0, last - first + 1, parent);
    progress.setWindowTitle(QStringLiteral("Imprimindo"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    // Tells a job stopped by the operator from one that failed: only the latter throws below.
    bool cancelled = false;
    // The layout's own margins place everything; the printer's origin must be the paper's corner.
    printer.setFullPage(true);
    const bool printed = paintDocument(
        printer, document, first, last,
        [&](int page) {
            progress.setLabelText(QStringLiteral("Imprimindo página %1 de %2").arg(page + 1).arg(pages));
            // In a modal progress dialog setValue also processes waiting events, so a click on
            // "Cancelar" is noticed by the check that follows.
            progress.setValue(page - first);
            cancelled = progress.wasCanceled();
            return !cancelled;
        },
        [&printer] { printer.abort(); });
    progress.setValue(progress.maximum());
    if (!printed && !cancelled)
        throw ZelmarError(QStringLiteral("Não foi possível imprimir o relatório na impressora \"%1\".").arg(printer.printerName()));
}

void printReport(const ReportLayout& layout, QWidget* parent)
{
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    // Checked before rendering, so a missing printer is reported without that work.
    if (QPrinterInfo::availablePrinters().isEmpty() || printerInfo.isNull())
        throw ZelmarError(QStringLiteral("Nenhuma impressora padrão disponível.\n"
                                         "Instale uma impressora e defina-a como padrão para imprimir o relatório."));
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printDocument(renderReport(layout), printer, parent);
}

} // namespace zelmar::reports
