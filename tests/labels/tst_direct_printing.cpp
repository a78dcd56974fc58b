/*
 * Sends labels and a report through a real print queue and checks the PDF files that come out.
 * initTestCase has to run first, as it finds the output folder and points CUPS at the test server.
 * Each test then lists the PDFs already there, prints, and polls completedPdf until a new readable
 * file appears. Page sizes are read from that file, and its content is checked by scanning
 * barcodes or by comparing ink with the rendered report.
 */
#include "labels/LabelFixtures.h"
#include "labels/UnitEtiqueta2.h"
#include "reports/definitions/LogLayout.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/preview/ReportPrinting.h"
#include "support/EventLimit.h"
#include "support/TestMain.h"
#include "support/ToolOutput.h"
#include "support/WindowDriver.h"

#include <QDir>
#include <QPrinterInfo>
#include <QtTest>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// PDF sizes are in points, 72 to the inch, so 210 mm is about 595.3 points.
constexpr double kPointsPerMm = 72 / 25.4;
constexpr int kInkDotsPerMm = 4;

// The dark dots of a page and the box around them.
struct Ink {
    int dots = 0;
    QRect box;
};

Ink inkOf(const QImage& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++ink.dots;
                // Uniting with a null rectangle gives the other one, so the first dark dot starts
                // the box and a page without ink keeps a null box.
                ink.box |= QRect(x, y, 1, 1);
            }
    return ink;
}

QList<QImage> pdfPageImages(const QString& pdf, int dotsPerMm)
{
    QTemporaryDir folder;
    // The -r option takes dots per inch, so 4 dots per mm is passed as 101.6.
    toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dotsPerMm * 25.4), QStringLiteral("-png"),
                                            pdf, folder.filePath(QStringLiteral("page"))});
    QList<QImage> images;
    // pdftoppm pads page numbers to equal length, so order by name is page order. The images are
    // loaded into memory before the temporary folder is deleted on return.
    for (const QString& file : QDir(folder.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name))
        images << QImage(folder.filePath(file));
    return images;
}

QStringList pdfFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

} // namespace

// Printing for real: the private CUPS daemon of scripts/cups-test-server, whose default queue writes each job
// as a PDF, is this test's default printer.
class DirectPrintingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QByteArray server = qgetenv("ZELMAR_TEST_CUPS");
        outFolder_ = QString::fromLocal8Bit(qgetenv("ZELMAR_TEST_CUPS_OUT"));
        if (server.isEmpty() || outFolder_.isEmpty())
            QSKIP("Direct printing needs the private CUPS daemon that ./test starts (scripts/cups-test-server); "
                  "ZELMAR_TEST_CUPS is not set, so it could not start here");
        if (!hasProgram(QStringLiteral("zbarimg")) || !hasProgram(QStringLiteral("pdfinfo")))
            QSKIP("zbarimg and pdfinfo are needed");
        // This must be set before the first question about printers, or CUPS would answer for the
        // machine's own server.
        qputenv("CUPS_SERVER", server);
        // Jobs go to the default printer, so this makes sure that it is the test queue before
        // anything is printed.
        QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QStringLiteral("ZelmarPDF"));
    }

    void thermalLabelsPrintOneAPageOnTheDefaultPrinter()
    {
        TestApp app;
        addLabelProducts(app, 3);
        TFormEtiqueta2 window(app.context);
        QVERIFY(showActive(window));
        typeInto(window, QStringLiteral("Edit1"), QStringLiteral("000022"));
        typeInto(window, QStringLiteral("Edit3"), QStringLiteral("2"));
        // Enter acts on whatever has the focus. The first press must leave Edit3 for BitBtn2, and
        // the second one prints.
        QVERIFY(box<QLineEdit>(window, QStringLiteral("Edit3"))->hasFocus());
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BitBtn2"));
        // Taken just before the press that prints, so that a file left by an earlier job is not
        // mistaken for this one.
        const QStringList before = pdfFiles(outFolder_);
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.errors(), QStringList());
        QCOMPARE(window.result(), int(QDialog::Accepted));

        // The queue converts the job in processes of its own.
        QString printed;
        QTRY_VERIFY_WITH_TIMEOUT(!(printed = completedPdf(before)).isEmpty(), int(kEventLimit.count()));
        const QList<QSizeF> sizes = pdfPageSizes(printed);
        // Printing starts at 000022, the second of three products, so two products with two labels
        // each give four pages.
        QCOMPARE(sizes.size(), 4);
        for (const QSizeF& size : sizes) {
            // A label of 110.3 by 63.5 mm is about 312.7 by 180 points. One point of tolerance is
            // roughly 0.35 mm.
            QCOMPARE_LT(qAbs(size.width() - 110.3 * kPointsPerMm), 1.0);
            QCOMPARE_LT(qAbs(size.height() - 63.5 * kPointsPerMm), 1.0);
        }
        // One list a page: the copies of a product come together before the next product starts.
        QCOMPARE(scanPdf(printed), (QList<QStringList>{code39Reads({"000022"}), code39Reads({"000022"}),
                                                       code39Reads({"000033"}), code39Reads({"000033"})}));
    }

    void aReportPrintsOnTheDefaultPrinter()
    {
        std::vector<LogRow> rows;
        // Ninety rows are enough to run on to a second page. The minutes wrap at 60 and are
        // padded, so row 75 shows 10:15.
        for (int i = 0; i < 90; ++i)
            rows.push_back({i, QStringLiteral("18/12/26 10:%1").arg(i % 60, 2, 10, QLatin1Char('0')), QStringLiteral("TESSINA"),
                            QStringLiteral("Linha %1 do log").arg(i)});
        const QStringList before = pdfFiles(outFolder_);
        const ReportLayout layout =
            logReportLayout(rows, QStringLiteral("Empresa.:LOJA"), QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
        printReport(layout, nullptr);
        // The queue converts the job in processes of its own.
        QString printed;
        QTRY_VERIFY_WITH_TIMEOUT(!(printed = completedPdf(before)).isEmpty(), int(kEventLimit.count()));
        const QList<QSizeF> sizes = pdfPageSizes(printed);
        QCOMPARE(sizes.size(), 2);
        QCOMPARE_LT(qAbs(sizes.first().width() - 210 * kPointsPerMm), 1.0);
        QCOMPARE_LT(qAbs(sizes.first().height() - 297 * kPointsPerMm), 1.0);
        // The queue's converter keeps the glyphs but not their text, so the pages are compared as the eye
        // sees them: the same ink in the same place as the rendered report.
        const ReportDocument document = renderReport(layout);
        const QList<QImage> pages = pdfPageImages(printed, kInkDotsPerMm);
        QCOMPARE(pages.size(), document.pageCount());
        for (int page = 0; page < document.pageCount(); ++page) {
            const Ink printedInk = inkOf(pages[page]);
            const Ink renderedInk = inkOf(pageImage(document, page, kInkDotsPerMm));
            // A nearly blank page would make the comparisons below pass or fail by chance, so the
            // rendered page must hold real ink first.
            QVERIFY(renderedInk.dots > 1000);
            // Fonts and edges may be drawn a little differently, so the dot counts may differ by
            // less than a tenth: for 5000 rendered dots, by less than 500.
            QCOMPARE_LT(qAbs(printedInk.dots - renderedInk.dots), renderedInk.dots / 10);
            // The horizontal and vertical shifts of a corner are added, and together must stay
            // below 8 dots, which is 2 mm.
            QCOMPARE_LT((printedInk.box.topLeft() - renderedInk.box.topLeft()).manhattanLength(), 2 * kInkDotsPerMm);
            QCOMPARE_LT((printedInk.box.bottomRight() - renderedInk.box.bottomRight()).manhattanLength(), 2 * kInkDotsPerMm);
        }
    }

private:
    // The PDF the queue has written, complete, for a job sent after `before` was taken; empty while there is none.
    QString completedPdf(const QStringList& before) const
    {
        for (const QString& file : pdfFiles(outFolder_)) {
            const QString path = QDir(outFolder_).filePath(file);
            // A new file can show up while the queue is still writing it, so it counts only once
            // pdfinfo can read it. Until then the caller gets an empty string and asks again.
            if (!before.contains(file) && runTool(QStringLiteral("pdfinfo"), {path}).succeeded())
                return path;
        }
        return QString();
    }

    QString outFolder_;
};

ZELMAR_TEST_MAIN(DirectPrintingTest)
#include "tst_direct_printing.moc"
