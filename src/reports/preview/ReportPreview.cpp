/*
 * Shows a rendered document in a window with a tool bar, and passes it on to the printing and
 * export functions. The page number and the scale are held by the page view alone; this window
 * limits their values and brings the buttons into line after a change of page. A flag tells
 * whether the scale follows the window's width: resizing refits the page while it is set, and
 * zooming by hand clears it. The same document serves screen, paper and file, so nothing is
 * rendered again for printing or saving.
 */
#include "reports/preview/ReportPreview.h"

#include "reports/engine/PagePainter.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/preview/PageView.h"
#include "reports/preview/ReportPrinting.h"
#include "ui/Dialogs.h"
#include "ui/SaveLocation.h"
#include "ui/WindowParts.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace zelmar::reports {

namespace {

constexpr double kZoomStep = 1.25;
constexpr double kMinDotsPerMm = 0.5;
constexpr double kMaxDotsPerMm = 20;

// The wait cursor while a long report renders or saves, put back however the work ends.
class WaitCursor {
public:
    // Override cursors form a stack, so each one set needs exactly one restore; that is why the
    // class cannot be copied.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ReportPreview::ReportPreview(Dialogs& dialogs, ReportDocument document, std::vector<ExportFormat> formats, QWidget* parent)
    : Window(parent), dialogs_(dialogs), document_(std::move(document)), formats_(std::move(formats))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(document_.title.isEmpty() ? QStringLiteral("Visualização do relatório") : document_.title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setWindowState(Qt::WindowMaximized);

    auto* tools = new QHBoxLayout;
    // Each call adds its button to the end of the row, so the order of the calls, with the page
    // label and the spacing between them, is the order on screen.
    const auto button = [&](const char* name, const QString& text, const QString& toolTip, const QKeySequence& key,
                            QStyle::StandardPixmap icon) {
        QToolButton* result = makeToolButton(this, {.objectName = QLatin1String(name),
                                                    .caption = text,
                                                    .hint = toolTip,
                                                    .icon = style()->standardIcon(icon)});
        result->setShortcut(key);
        result->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        result->setAutoRaise(true);
        tools->addWidget(result);
        return result;
    };
    firstButton_ = button("firstPageButton", QStringLiteral("Primeira"), QStringLiteral("Primeira página"),
                          Qt::CTRL | Qt::Key_Home, QStyle::SP_MediaSkipBackward);
    priorButton_ = button("priorPageButton", QStringLiteral("Anterior"), QStringLiteral("Página anterior"),
                          Qt::Key_PageUp, QStyle::SP_MediaSeekBackward);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("pageLabel"));
    tools->addWidget(pageLabel_);
    nextButton_ = button("nextPageButton", QStringLiteral("Próxima"), QStringLiteral("Próxima página"),
                         Qt::Key_PageDown, QStyle::SP_MediaSeekForward);
    lastButton_ = button("lastPageButton", QStringLiteral("Última"), QStringLiteral("Última página"),
                         Qt::CTRL | Qt::Key_End, QStyle::SP_MediaSkipForward);
    tools->addSpacing(24);
    QToolButton* zoomIn = button("zoomInButton", QStringLiteral("Ampliar"), QStringLiteral("Ampliar a página"),
                                 QKeySequence::ZoomIn, QStyle::SP_ArrowUp);
    QToolButton* zoomOut = button("zoomOutButton", QStringLiteral("Reduzir"), QStringLiteral("Reduzir a página"),
                                  QKeySequence::ZoomOut, QStyle::SP_ArrowDown);
    QToolButton* fitWidth = button("fitWidthButton", QStringLiteral("Largura da página"),
                                   QStringLiteral("Ajustar a página à largura da janela"), QKeySequence(),
                                   QStyle::SP_TitleBarMaxButton);
    tools->addStretch();
    QToolButton* printButton = button("printButton", QStringLiteral("Imprimir"), QStringLiteral("Imprimir o relatório"),
                                      QKeySequence::Print, QStyle::SP_DialogApplyButton);
    saveButton_ = button("saveButton", QStringLiteral("Salvar"), QStringLiteral("Salvar o relatório em arquivo"),
                         QKeySequence::Save, QStyle::SP_DialogSaveButton);
    QToolButton* closeButton = button("closeButton", QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização"),
                                      QKeySequence(), QStyle::SP_DialogCloseButton);

    connect(firstButton_, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(priorButton_, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(nextButton_, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(lastButton_, &QToolButton::clicked, this, [this] { showPage(document_.pageCount() - 1); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { zoomBy(kZoomStep); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { zoomBy(1 / kZoomStep); });
    connect(fitWidth, &QToolButton::clicked, this, &ReportPreview::fitToWidth);
    connect(printButton, &QToolButton::clicked, this, &ReportPreview::print);
    connect(saveButton_, &QToolButton::clicked, this, &ReportPreview::save);
    connect(closeButton, &QToolButton::clicked, this, &ReportPreview::reject);
    setEscapeButton(closeButton);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("pageScrollArea"));
    scrollArea_->setAlignment(Qt::AlignHCenter);
    // A scroll bar that came and went would change the width the page is fitted to.
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The view keeps a reference, so it gets the member and not the constructor's parameter, which
    // has been moved from. It needs no parent here because setWidget makes the scroll area its
    // owner.
    pageView_ = new PageView(document_);
    scrollArea_->setWidget(pageView_);
    // The viewport's width is what the page is fitted to, so its resizes are watched rather than
    // the window's.
    scrollArea_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(scrollArea_, 1);

    // The layout has not yet given the viewport its final size; its later Resize event fits the
    // page again through eventFilter.
    applyFitWidth();
    updateControls();
}

int ReportPreview::currentPage() const { return pageView_->page(); }

double ReportPreview::dotsPerMm() const { return pageView_->dotsPerMm(); }

void ReportPreview::showPage(int page)
{
    // Callers may pass a page out of range: "Anterior" on page 0 asks for -1 and stays at 0. The
    // inner max keeps the upper bound at 0 for an empty document, as clamp needs bounds in order.
    pageView_->setPage(std::clamp(page, 0, std::max(0, document_.pageCount() - 1)));
    // Without this a new page would open at the height to which the previous one was scrolled.
    scrollArea_->verticalScrollBar()->setValue(0);
    updateControls();
}

void ReportPreview::zoomBy(double factor)
{
    // Cleared first, so that the next resize does not undo the operator's zoom; fitToWidth sets it
    // again.
    fitWidth_ = false;
    // A step in and a step out cancel each other, except at the limits: 18 grows to 22.5, is held
    // at 20, and the step back gives 16.
    pageView_->setDotsPerMm(std::clamp(pageView_->dotsPerMm() * factor, kMinDotsPerMm, kMaxDotsPerMm));
}

void ReportPreview::fitToWidth()
{
    fitWidth_ = true;
    applyFitWidth();
}

void ReportPreview::applyFitWidth()
{
    // sizeHint adds the same two margins, so the whole widget fills the viewport: 1074 pixels
    // leave 1050 for the sheet, which makes 5 dots per millimetre on paper 210 mm wide. The limits
    // still hold, so in a very narrow window the page can be wider than the viewport.
    const double room = scrollArea_->viewport()->width() - 2 * PageView::kDeskMargin;
    pageView_->setDotsPerMm(std::clamp(room / document_.paperSize.width(), kMinDotsPerMm, kMaxDotsPerMm));
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scrollArea_->viewport() && event->type() == QEvent::Resize && fitWidth_)
        applyFitWidth();
    // The event is passed on and not swallowed, because the scroll area has its own work to do on
    // a resize.
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::updateControls()
{
    const int page = currentPage();
    // An empty document gives -1, which leaves all four navigation buttons disabled.
    const int last = document_.pageCount() - 1;
    pageLabel_->setText(QStringLiteral("Página %1 de %2").arg(page + 1).arg(document_.pageCount()));
    firstButton_->setEnabled(page > 0);
    priorButton_->setEnabled(page > 0);
    nextButton_->setEnabled(page < last);
    lastButton_->setEnabled(page < last);
    saveButton_->setEnabled(!formats_.empty());
}

void ReportPreview::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document_.title);
    // Set before the dialog is made, so that the dialog starts from the report's own sheet.
    printer.setPageLayout(sheetLayout(document_));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // The dialog counts pages from 1. The range chosen there stays in the printer, where
    // printDocument reads it and turns it to counting from 0.
    dialog.setMinMax(1, document_.pageCount());
    if (dialogs_.exec(dialog) != QDialog::Accepted)
        return;
    // The page model is what the preview shows, so paper and screen carry the same figures.
    printDocument(document_, printer, this);
}

void ReportPreview::save()
{
    if (formats_.empty())
        return;
    QStringList filters;
    // The filters keep the order of formats_; the index taken from one list is used in the other
    // below.
    for (ExportFormat format : formats_)
        filters << exportFilter(format);
    // The first format supplies both the preselected filter and the suffix of the suggested name,
    // so the two agree when the dialog opens.
    QString selectedFilter = filters.first();
    const QString chosen = dialogs_.saveFileName(this, QStringLiteral("Salvar relatório"), filters.join(QStringLiteral(";;")),
                                                 suggestedSavePath(document_.title, exportSuffix(formats_.front())),
                                                 &selectedFilter);
    // Without a name nothing is saved, and the remembered folder stays as it was.
    if (chosen.isEmpty())
        return;
    rememberSaveFolder(chosen);

    // A suffix that names an offered format decides; otherwise the chosen filter does and lends its suffix.
    QString path = chosen;
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    // With "xlsx" on offer, "vendas.XLSX" is saved in that format whatever the filter says, as the
    // suffix was lowered for the comparison. A name such as "vendas.abc" keeps its ending and
    // becomes "vendas.abc.xlsx" under that filter.
    auto format = std::find_if(formats_.begin(), formats_.end(), [&](ExportFormat f) { return exportSuffix(f) == suffix; });
    if (format == formats_.end()) {
        // indexOf gives -1 for a filter that is not in the list, and the first format is then
        // taken. That one exists, since an empty list returned at the top.
        const qsizetype index = std::max<qsizetype>(0, filters.indexOf(selectedFilter));
        format = formats_.begin() + index;
        path += QLatin1Char('.') + exportSuffix(*format);
    }
    // Starts only after the file dialog is done, so the operator does not choose a name under the
    // wait cursor.
    WaitCursor wait;
    exportDocument(document_, *format, path);
}

void previewReport(Dialogs& dialogs, const ReportLayout& layout, QWidget* parent)
{
    // Held in an optional so that it can end before the modal window opens; if rendering throws,
    // the destructor still restores the cursor.
    std::optional<WaitCursor> wait(std::in_place);
    ReportPreview preview(dialogs, renderReport(layout), layout.exportFormats, parent);
    wait.reset();
    dialogs.exec(preview);
}

} // namespace zelmar::reports
