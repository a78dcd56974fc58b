/*
 * Drives the report preview through its own buttons, with scripted dialogs in place of the
 * operator, then checks windows, saved files and printed PDFs. A test queues handlers and file
 * answers in dialogs_ and calls previewReport; a handler runs while its window is open, and what
 * it captured is compared after the call returns. dialogs_ and dir_ are shared by the whole run:
 * cleanup() empties the queues after a test, while files in dir_ stay until the end. Printed page
 * counts and totals are read back from the PDF itself, so they do not rest on the renderer's own
 * figures.
 */
#include "core/ZelmarError.h"
#include "reports/engine/ReportFonts.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/preview/PageView.h"
#include "reports/preview/ReportPreview.h"
#include "reports/preview/ReportPrinting.h"
#include "reports/ReadOnlyFolder.h"
#include "reports/SampleReport.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/ToolOutput.h"
#include "support/WindowDriver.h"
#include "ui/Application.h"

#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

// Lets QTest::addColumn and QFETCH carry the vector inside a QVariant. It stands at global scope
// because the macro specialises a Qt template.
Q_DECLARE_METATYPE(std::vector<zelmar::reports::ExportFormat>)

namespace {

// The scripted seam, also keeping the save dialog's filter and answering with a chosen filter.
class SaveDialogs : public ScriptedDialogs {
public:
    // Written only when a save dialog is asked for, so a test that empties it first can tell that
    // none opened.
    QString offeredFilter;
    // Empty leaves the caller's selected filter as it was.
    QString chosenFilter;

    QString saveFileName(QWidget* parent, const QString& caption, const QString& filter, const QString& startPath,
                         QString* selectedFilter) override
    {
        offeredFilter = filter;
        // The choice goes back through the pointer, as a file dialog reports it, and is set before
        // the base class supplies the path. A caller may pass null when it does not want the
        // filter.
        if (selectedFilter && !chosenFilter.isEmpty())
            *selectedFilter = chosenFilter;
        return ScriptedDialogs::saveFileName(parent, caption, filter, startPath, selectedFilter);
    }
};

// Takes the number from the "Pages:" line of pdfinfo. Without such a line the result is -1, which
// can never equal a real page count, so a PDF that was not written fails the comparison.
int pdfPages(const QString& path)
{
    const QByteArray info = toolOutput(QStringLiteral("pdfinfo"), {path});
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The total printed beside "TOTAL GERAL" in a text.
QString reportTotal(const QString& text)
{
    // The total is the run of non-blank characters after the label. Without the label captured(1)
    // is empty, and two empty totals compare equal, so a caller must also check that the total it
    // expects is not empty.
    return QRegularExpression(QStringLiteral("TOTAL GERAL\\s+(\\S+)")).match(text).captured(1);
}

// A cast to a reference throws std::bad_cast when some other dialog opened, where a pointer cast
// would hand on null.
ReportPreview& asPreview(QDialog& dialog) { return dynamic_cast<ReportPreview&>(dialog); }

// Removing a key also removes everything below it, so the whole "dialogs" group goes. The
// temporary QSettings writes the change out when it is destroyed at the end of the statement,
// before the next preview reads it.
void forgetLastSaveFolder() { QSettings(QStringLiteral("Tessina"), QStringLiteral("Zelmar")).remove(QStringLiteral("dialogs")); }

// Where the last save dialog opened.
QString saveDialogPath(const ScriptedDialogs& dialogs)
{
    // Searched from the newest entry back, because a test can open several save dialogs and
    // entries of other kinds share the list.
    for (auto entry = dialogs.shown.rbegin(); entry != dialogs.shown.rend(); ++entry)
        if (entry->kind == ScriptedDialogs::Kind::SaveFile)
            return entry->path;
    return QString();
}

} // namespace

// Qt Test runs a slot once for each row of its _data twin, with cleanup() after each row. A failed
// check inside a handler leaves only that handler, so the code after previewReport still runs.
class ReportPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void opensMaximisedAtPageWidth();
    void pageNavigation_data();
    void pageNavigation();
    void zoom();
    void saveOffersTheLayoutsFormats_data();
    void saveOffersTheLayoutsFormats();
    void saveWritesTheChosenFormat_data();
    void saveWritesTheChosenFormat();
    void failedSaveShowsTheErrorAndStaysOpen();
    void saveOpensInTheDocumentsWithTheSubjectAndDate_data();
    void saveOpensInTheDocumentsWithTheSubjectAndDate();
    void saveOpensInTheLastFolderUsed();
    void printFromPreviewCarriesThePreviewsTotals();
    void printsThePrintersPageRange_data();
    void printsThePrintersPageRange();
    void directPrintWithoutAPrinter();

private:
    // 200 rows must fill more than three pages: the navigation rows step two pages forward, and
    // the page range test prints pages 2 to 3 from the middle.
    ReportLayout manyPages() const { return stockLayout(manyStockRows(200)); }

    // Tests write under different file names here; only the rows of the page range test reuse one
    // name and overwrite it.
    QTemporaryDir dir_;
    SaveDialogs dialogs_;
};

void ReportPreviewTest::initTestCase()
{
    // Comes before any report is laid out, so that all tests measure text with the same
    // substituted fonts.
    installReportFontSubstitutions();
    QVERIFY(dir_.isValid());
    // Sends errors that reach the application's sink to dialogs_ as well. The direct print test
    // depends on this, since it passes no dialogs to printReport.
    Application::instance()->setErrorSink([this](const QString& text) { dialogs_.error(nullptr, text); });
}

void ReportPreviewTest::cleanup()
{
    dialogs_.clear();
    // A handler or file answer left over from a test that stopped early would otherwise be taken
    // by the first dialog of the next one.
    dialogs_.windowHandlers.clear();
    dialogs_.fileAnswers.clear();
    dialogs_.chosenFilter.clear();
}

void ReportPreviewTest::opensMaximisedAtPageWidth()
{
    // Turns true only at the end of the handler, so it shows both that the preview opened and that
    // no check inside stopped early.
    bool checked = false;
    dialogs_.onWindow([&](QDialog& dialog) {
        ReportPreview& preview = asPreview(dialog);
        QVERIFY(preview.windowState() & Qt::WindowMaximized);
        QVERIFY(preview.fitsWidth());
        auto* area = box<QScrollArea>(preview, QStringLiteral("pageScrollArea"));
        auto* view = box<PageView>(preview, QStringLiteral("pageView"));
        // Two pixels of slack allow for rounding: a viewport 1000 wide accepts a page from 998 to
        // 1002.
        QCOMPARE_LE(qAbs(view->width() - area->viewport()->width()), 2);
        QCOMPARE(box<QLabel>(preview, QStringLiteral("pageLabel"))->text(),
                 QStringLiteral("Página 1 de %1").arg(preview.document().pageCount()));
        QCOMPARE(preview.windowTitle(), QStringLiteral("Controle de Zelmar - Estoque"));
        checked = true;
    });
    previewReport(dialogs_, manyPages(), nullptr);
    QVERIFY(checked);
    QCOMPARE(dialogs_.texts(ScriptedDialogs::Kind::Window), QStringList{"ReportPreview"});
}

void ReportPreviewTest::pageNavigation_data()
{
    QTest::addColumn<QStringList>("buttons");
    // Pages count from 0 here, and -1 is the last one, so the rows need not know how many pages
    // the report has.
    QTest::addColumn<int>("page"); // from the end when negative
    QTest::newRow("next") << QStringList{"nextPageButton"} << 1;
    QTest::newRow("next, next, prior") << QStringList{"nextPageButton", "nextPageButton", "priorPageButton"} << 1;
    // This row and "next on the last page" press a button at its limit: the page must stay where
    // it is, not wrap round or leave the document.
    QTest::newRow("prior on the first page") << QStringList{"priorPageButton"} << 0;
    QTest::newRow("last") << QStringList{"lastPageButton"} << -1;
    QTest::newRow("next on the last page") << QStringList{"lastPageButton", "nextPageButton"} << -1;
    QTest::newRow("last, first") << QStringList{"lastPageButton", "firstPageButton"} << 0;
}

void ReportPreviewTest::pageNavigation()
{
    QFETCH(QStringList, buttons);
    QFETCH(int, page);
    dialogs_.onWindow([&](QDialog& dialog) {
        for (const QString& name : buttons)
            click(dialog, name);
        ReportPreview& preview = asPreview(dialog);
        const int pages = preview.document().pageCount();
        // With 5 pages, -1 becomes 4, and the label, which counts from 1, must then read "Página 5
        // de 5".
        const int expected = page < 0 ? pages + page : page;
        QCOMPARE(preview.currentPage(), expected);
        QCOMPARE(box<QLabel>(preview, QStringLiteral("pageLabel"))->text(),
                 QStringLiteral("Página %1 de %2").arg(expected + 1).arg(pages));
        // Prior is off on page 0 and next is off on the last page; anywhere between, both are on.
        QCOMPARE(button(preview, QStringLiteral("priorPageButton"))->isEnabled(), expected > 0);
        QCOMPARE(button(preview, QStringLiteral("nextPageButton"))->isEnabled(), expected < pages - 1);
    });
    previewReport(dialogs_, manyPages(), nullptr);
}

void ReportPreviewTest::zoom()
{
    dialogs_.onWindow([&](QDialog& dialog) {
        ReportPreview& preview = asPreview(dialog);
        // The scale that fits the width depends on the screen, so the steps below are checked as
        // ratios to it.
        const double fitted = preview.dotsPerMm();
        click(dialog, "zoomInButton");
        QCOMPARE(preview.dotsPerMm(), fitted * 1.25);
        // A zoom step ends the fit to width, so the flag must drop along with the change of scale.
        QVERIFY(!preview.fitsWidth());
        click(dialog, "zoomOutButton");
        click(dialog, "zoomOutButton");
        // One step in and two out leave one step below the fit: from 4 dots the scale goes to 5,
        // back to 4, then to 3.2. QCOMPARE compares doubles with a tolerance, so the rounding of
        // repeated steps does not matter.
        QCOMPARE(preview.dotsPerMm(), fitted / 1.25);
        click(dialog, "fitWidthButton");
        QVERIFY(preview.fitsWidth());
        QCOMPARE(preview.dotsPerMm(), fitted);
    });
    previewReport(dialogs_, manyPages(), nullptr);
}

void ReportPreviewTest::saveOffersTheLayoutsFormats_data()
{
    QTest::addColumn<std::vector<ExportFormat>>("formats");
    QTest::addColumn<QString>("filter");
    // The filter entries keep the order of the layout's formats and are joined by ";;", the
    // separator Qt's file dialogs expect.
    QTest::newRow("all four") << std::vector<ExportFormat>{ExportFormat::Pdf, ExportFormat::Text, ExportFormat::Rtf,
                                                           ExportFormat::Spreadsheet}
                              << "Documento PDF (*.pdf);;Arquivo texto (*.txt);;Documento RTF (*.rtf);;Planilha Excel (*.xlsx)";
    QTest::newRow("no pdf") << std::vector<ExportFormat>{ExportFormat::Text, ExportFormat::Rtf, ExportFormat::Spreadsheet}
                            << "Arquivo texto (*.txt);;Documento RTF (*.rtf);;Planilha Excel (*.xlsx)";
    // No formats means no filter text and, as the test checks, no save dialog at all.
    QTest::newRow("none") << std::vector<ExportFormat>{} << QString();
}

void ReportPreviewTest::saveOffersTheLayoutsFormats()
{
    QFETCH(std::vector<ExportFormat>, formats);
    QFETCH(QString, filter);
    ReportLayout layout = stockLayout(sampleStockRows());
    layout.exportFormats = formats;
    // cleanup() does not reset this member. In the "none" row no dialog writes it, so the filter
    // of the row before would still be there and fail the comparison.
    dialogs_.offeredFilter.clear();
    dialogs_.onWindow([&](QDialog& dialog) {
        // With nothing to save as, the button is off, and the click that follows must not open a
        // dialog.
        QCOMPARE(button(dialog, QStringLiteral("saveButton"))->isEnabled(), !formats.empty());
        click(dialog, "saveButton");
    });
    previewReport(dialogs_, layout, nullptr);
    QCOMPARE(dialogs_.offeredFilter, filter);
    QCOMPARE(dialogs_.count(ScriptedDialogs::Kind::SaveFile), formats.empty() ? 0 : 1);
}

void ReportPreviewTest::saveWritesTheChosenFormat_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");
    // The first bytes tell the real format, whatever the file is called: "%PDF-" for a PDF, "PK"
    // for the zip container of a spreadsheet, "{\rtf1" for RTF.
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("pdf by suffix") << "a.pdf" << QString() << "a.pdf" << QByteArray("%PDF-");
    // The suffix is matched without regard to case, and the file keeps the name as typed.
    QTest::newRow("spreadsheet by suffix") << "b.XLSX" << QString() << "b.XLSX" << QByteArray("PK");
    // A suffix that names a known format decides, even when the filter says another; only without
    // one does the filter choose, as in the next two rows.
    QTest::newRow("suffix wins over the filter") << "c.rtf" << "Arquivo texto (*.txt)" << "c.rtf" << QByteArray("{\\rtf1");
    QTest::newRow("filter lends its suffix") << "d" << "Arquivo texto (*.txt)" << "d.txt"
                                             << QByteArray("                                             Controle");
    // ".dat" names no export format, so it counts as part of the name and the filter's suffix is
    // added after it.
    QTest::newRow("unknown suffix kept") << "e.dat" << "Documento RTF (*.rtf)" << "e.dat.rtf" << QByteArray("{\\rtf1");
}

void ReportPreviewTest::saveWritesTheChosenFormat()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    dialogs_.fileAnswers.push_back(dir_.filePath(typed));
    dialogs_.chosenFilter = filter;
    dialogs_.onWindow([&](QDialog& dialog) { click(dialog, "saveButton"); });
    previewReport(dialogs_, stockLayout(sampleStockRows()), nullptr);
    QCOMPARE(dialogs_.errors(), QStringList());
    QFile file(dir_.filePath(written));
    // Opening the expected name, not the typed one, is what proves that "d" was saved as "d.txt".
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(written));
    QVERIFY(file.readAll().startsWith(start));
}

void ReportPreviewTest::failedSaveShowsTheErrorAndStaysOpen()
{
    ReadOnlyFolder folder;
    // Some users, such as root, can write in spite of the folder's permissions; the save would
    // then succeed and there would be no error to check.
    if (!folder.isReadOnly())
        QSKIP("this system cannot make a folder read-only for the test user");
    const QString path = folder.filePath(QStringLiteral("relatorio.pdf"));
    dialogs_.fileAnswers.push_back(path);
    bool stayedOpen = false;
    dialogs_.onWindow([&](QDialog& dialog) {
        click(dialog, "saveButton");
        // Read inside the handler, straight after the failed save, because the dialog is no longer
        // there to ask once previewReport returns.
        stayedOpen = dialog.isVisible();
    });
    previewReport(dialogs_, stockLayout(sampleStockRows()), nullptr);
    QVERIFY(stayedOpen);
    QCOMPARE(dialogs_.errors().size(), 1);
    // Only the opening line and the path are fixed; the reason that follows them is left open.
    QVERIFY(dialogs_.errors().first().startsWith(QStringLiteral("Não foi possível salvar o arquivo\n") + path));
    QVERIFY(!QFile::exists(path));
}

void ReportPreviewTest::saveOpensInTheDocumentsWithTheSubjectAndDate_data()
{
    QTest::addColumn<std::vector<ExportFormat>>("formats");
    QTest::addColumn<QString>("suffix");
    // The first format of the layout gives the suggested suffix, so the order in the vector
    // matters: PDF before spreadsheet suggests ".pdf".
    QTest::newRow("pdf first") << std::vector<ExportFormat>{ExportFormat::Pdf, ExportFormat::Spreadsheet} << "pdf";
    QTest::newRow("spreadsheet only") << std::vector<ExportFormat>{ExportFormat::Spreadsheet} << "xlsx";
}

void ReportPreviewTest::saveOpensInTheDocumentsWithTheSubjectAndDate()
{
    QFETCH(std::vector<ExportFormat>, formats);
    QFETCH(QString, suffix);
    // A folder remembered from an earlier save would take the place of the documents folder.
    forgetLastSaveFolder();
    ReportLayout layout = stockLayout(sampleStockRows());
    layout.exportFormats = formats;
    // No file answer is queued, so the dialog is cancelled; the path it opened with is recorded
    // all the same.
    dialogs_.onWindow([&](QDialog& dialog) { click(dialog, "saveButton"); });
    previewReport(dialogs_, layout, nullptr);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(saveDialogPath(dialogs_),
             QDir(documents).filePath(QStringLiteral("Controle de Zelmar - Estoque %1.%2")
                                          .arg(QDate::currentDate().toString(Qt::ISODate), suffix)));
}

void ReportPreviewTest::saveOpensInTheLastFolderUsed()
{
    forgetLastSaveFolder();
    // The folder has to exist before the save, which writes a file into it.
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("mensal")));
    const QString folder = dir_.filePath(QStringLiteral("mensal"));
    // The only answer queued: the first click saves here, and the two later dialogs find no answer
    // and are cancelled.
    dialogs_.fileAnswers.push_back(QDir(folder).filePath(QStringLiteral("estoque.pdf")));
    dialogs_.onWindow([&](QDialog& dialog) {
        click(dialog, "saveButton");
        click(dialog, "saveButton"); // cancelled: the folder chosen before stays
    });
    previewReport(dialogs_, stockLayout(sampleStockRows()), nullptr);
    // A second preview shows that the folder outlives the dialog that used it.
    dialogs_.onWindow([&](QDialog& dialog) { click(dialog, "saveButton"); });
    previewReport(dialogs_, stockLayout(sampleStockRows()), nullptr);
    QCOMPARE(dialogs_.count(ScriptedDialogs::Kind::SaveFile), 3);
    QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("estoque.pdf"))));
    // The newest entry is the third dialog, the one from the second preview.
    QCOMPARE(QFileInfo(saveDialogPath(dialogs_)).absolutePath(), folder);
    // Only the folder is remembered: the suggested name is again the dated one, not "estoque.pdf".
    QVERIFY(saveDialogPath(dialogs_).endsWith(QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".pdf")));
}

void ReportPreviewTest::printFromPreviewCarriesThePreviewsTotals()
{
    const QString path = dir_.filePath(QStringLiteral("impresso.pdf"));
    QString shownTotal;
    int shownPages = 0;
    dialogs_.onWindow([&](QDialog& dialog) {
        const ReportDocument& shown = asPreview(dialog).document();
        shownPages = shown.pageCount();
        // The grand total stands on the last page. Its texts are joined by blanks so that the
        // label and the figure meet the pattern in reportTotal.
        shownTotal = reportTotal(shown.pageTexts(shownPages - 1).join(QLatin1Char(' ')));
        click(dialog, "printButton");
    });
    // Queued before the preview opens, because the print dialog appears while the first handler is
    // still inside its click on the print button.
    dialogs_.onWindow([&](QDialog& dialog) {
        auto& printDialog = dynamic_cast<QPrintDialog&>(dialog);
        // Turns the dialog's own printer to a PDF file, so accepting it needs no real printer and
        // leaves something to read back.
        printDialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        printDialog.printer()->setOutputFileName(path);
        printDialog.done(QDialog::Accepted);
    });
    previewReport(dialogs_, manyPages(), nullptr);

    // The extra parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    QCOMPARE(dialogs_.texts(ScriptedDialogs::Kind::Window), (QStringList{"ReportPreview", "QPrintDialog"}));
    QCOMPARE(dialogs_.errors(), QStringList());
    // Without this, a report lacking the label would give two empty totals and pass the last
    // comparison.
    QVERIFY(!shownTotal.isEmpty());
    QCOMPARE(pdfPages(path), shownPages);
    QCOMPARE(reportTotal(pdfText(path)), shownTotal);
}

void ReportPreviewTest::printsThePrintersPageRange_data()
{
    QTest::addColumn<int>("from"); // the printer's range; 0: none chosen
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("firstPrinted");
    QTest::addColumn<int>("lastPrinted"); // 0: the document's last page
    QTest::newRow("all") << 0 << 0 << 1 << 0;
    QTest::newRow("two in the middle") << 2 << 3 << 2 << 3;
    // An end past the document is cut back to its last page: with 5 pages, 3 to 99 prints pages 3,
    // 4 and 5.
    QTest::newRow("from the third to past the end") << 3 << 99 << 3 << 0;
}

void ReportPreviewTest::printsThePrintersPageRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, firstPrinted);
    QFETCH(int, lastPrinted);
    const ReportDocument document = renderReport(manyPages());
    // Pages 2 to 3 must leave something out at both ends, or a printer that ignored the end of the
    // range would pass.
    QCOMPARE_GT(document.pageCount(), 3);
    const QString path = dir_.filePath(QStringLiteral("faixa.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    printDocument(document, printer, nullptr);
    const int last = lastPrinted > 0 ? lastPrinted : document.pageCount();
    // Both ends are printed, hence the 1: pages 2 to 3 make 3 - 2 + 1 = 2 sheets.
    QCOMPARE(pdfPages(path), last - firstPrinted + 1);
    // The text of the PDF has a form feed after a page; the one after the last page would
    // otherwise add an empty entry and spoil pages.last().
    const QStringList pages = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // The printed sheets keep the numbers they have in the whole document, so a range from 2
    // starts with "Página 2".
    QVERIFY(pages.first().contains(QStringLiteral("Página %1").arg(firstPrinted)));
    QVERIFY(pages.last().contains(QStringLiteral("Página %1").arg(last)));
}

void ReportPreviewTest::directPrintWithoutAPrinter()
{
    // With a default printer present the report would really be printed.
    if (!QPrinterInfo::availablePrinters().isEmpty() && !QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this system has a default printer");
    // The error that printReport throws is caught by runGuarded and reaches dialogs_ through the
    // sink set in initTestCase().
    runGuarded([&] { printReport(stockLayout(sampleStockRows()), nullptr); });
    QCOMPARE(dialogs_.errors().size(), 1);
    QVERIFY(dialogs_.errors().first().startsWith(QStringLiteral("Nenhuma impressora padrão disponível.")));
}

ZELMAR_TEST_MAIN(ReportPreviewTest)
#include "tst_report_preview.moc"
