/*
 * Renders an access log report from made-up rows and checks its page setup, the place and font of
 * its texts, its page breaks and its PDF output. Rows pass from logRows through logReportLayout
 * and renderReport into a ReportDocument, which the tests search by text or page. Expected
 * positions are computed from two band heights and the page margin, so a changed band height has
 * to be changed here too. The PDF test goes one step further: it exports the document and reads it
 * back with the pdftotext program.
 */
#include "reports/definitions/LogLayout.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportFonts.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/SampleReport.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// Band heights in mm. Detail row n, counted from 0, starts at kTitleBand + n * kDetail below the
// top margin on the first page, so the third row is at 17.7 + 9.6 = 27.3.
constexpr double kTitleBand = 17.7;
constexpr double kDetail = 4.8;

// A fixed time of printing, so the expected text 16/12/26 15:38:54 does not depend on the clock.
const QDateTime kPrintedAt(QDate(2026, 12, 16), QTime(15, 38, 54));

std::vector<LogRow> logRows(int count)
{
    std::vector<LogRow> rows;
    // Counts down, so the highest number comes first and an accidental sort by number would show.
    // The minute is i % 60 padded to two digits: row 3 gets 10:03:00 and row 63 gets the same
    // time, while the operator name stays unique.
    for (int i = count; i > 0; --i)
        rows.push_back({i, QStringLiteral("16/12/26 10:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')), QStringLiteral("OPERADOR%1").arg(i),
                        QStringLiteral("Movimentou Produdo Entrada Qt %1 ÁGUA").arg(i)});
    return rows;
}

ReportDocument logDocument(int count)
{
    return renderReport(logReportLayout(logRows(count), QStringLiteral("Empresa.:LOJA DO ZÉ"), kPrintedAt));
}

// Picks one text per detail row, the operator's, so the size of the result is the number of rows
// on that page. The heading "Usuario" does not match the prefix and is not counted.
QStringList detailTexts(const ReportDocument& document, int page)
{
    QStringList result;
    for (const QString& text : document.pageTexts(page))
        if (text.startsWith(QStringLiteral("OPERADOR")))
            result << text;
    return result;
}

} // namespace

class LogLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test. The substitutions must be in place before
    // anything is rendered.
    void initTestCase() { installReportFontSubstitutions(); }

    void page();
    void textsAndPositions_data();
    void textsAndPositions();
    void lineAlongTheTitleBandsBottom();
    void rowsInTheOrderGiven();
    void laterPagesCarryOnlyDetails();
    void emptyLogPrintsTheTitleAlone();
    void pdfOfTheLog();
};

void LogLayoutTest::page()
{
    // No rows and no company name: the page setup and the export formats must not depend on the
    // data. The formats are compared as a vector, so their order counts as well.
    const ReportLayout layout = logReportLayout({}, QString(), kPrintedAt);
    QCOMPARE(layout.page.paperSize(), QSizeF(210, 297));
    QCOMPARE(layout.page.margins.left, kMargin);
    QCOMPARE(layout.page.margins.top, kMargin);
    QCOMPARE(layout.page.margins.right, kMargin);
    QCOMPARE(layout.page.margins.bottom, kMargin);
    QCOMPARE(layout.exportFormats, (std::vector<ExportFormat>{ExportFormat::Pdf, ExportFormat::Text, ExportFormat::Rtf,
                                                              ExportFormat::Spreadsheet}));
}

void LogLayoutTest::textsAndPositions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x"); // mm from the band's left
    QTest::addColumn<double>("y"); // mm from the top margin
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("pixels");
    const double detail = kTitleBand;
    // Ten points in pixels at 96 per inch: 10 * 96 / 72 = 13.33. The title band uses a whole 13
    // pixels, the detail rows this value.
    const double tenPoints = 40.0 / 3;
    QTest::newRow("title") << "Relatório de Controle de Acesso do Sistema" << 59.3 << 2.1 << true << 13.0;
    QTest::newRow("company line") << "Empresa.:LOJA DO ZÉ" << 2.1 << 8.5 << false << 13.0;
    QTest::newRow("time of printing") << "16/12/26 15:38:54" << 160.9 << 8.5 << false << 13.0;
    QTest::newRow("date heading") << "Data/Hora" << 2.1 << 12.7 << false << 13.0;
    QTest::newRow("operator heading") << "Usuario" << 40.2 << 12.7 << false << 13.0;
    QTest::newRow("history heading") << "Historico" << 76.2 << 12.7 << false << 13.0;
    QTest::newRow("first row operator") << "OPERADOR3" << 40.2 << detail << false << tenPoints;
    QTest::newRow("second row date") << "16/12/26 10:02:00" << 2.1 << detail + kDetail << false << tenPoints;
    QTest::newRow("third row history") << "Movimentou Produdo Entrada Qt 1 ÁGUA" << 76.2 << detail + 2 * kDetail << false
                                       << tenPoints;
}

void LogLayoutTest::textsAndPositions()
{
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, bold);
    QFETCH(double, pixels);
    const ReportDocument document = logDocument(3);
    const PageItem* item = findText(document, 0, text);
    // A failed check returns from the test, so the null pointer that stands for a text not found
    // is never dereferenced below.
    QVERIFY2(item, qPrintable(text));
    QCOMPARE_LT(qAbs(item->x - (kMargin + x)), kTolerance);
    QCOMPARE_LT(qAbs(item->y - (kMargin + y)), kTolerance);
    // The item holds an index into the document's font table, not the font itself.
    const FontSpec& font = document.fonts.at(item->style);
    QCOMPARE(font.family, QStringLiteral("Arial"));
    QCOMPARE(font.bold, bold);
    QCOMPARE_LT(qAbs(font.pixelSize - pixels), 1e-9);
}

void LogLayoutTest::lineAlongTheTitleBandsBottom()
{
    const ReportDocument document = logDocument(3);
    const auto& items = document.pages.at(0).items;
    const auto line = std::find_if(items.begin(), items.end(), [](const PageItem& i) { return i.kind == ItemKind::Line; });
    QVERIFY(line != items.end());
    QCOMPARE_LT(qAbs(line->x - kMargin), kTolerance);
    QCOMPARE_LT(qAbs(line->y - (kMargin + kTitleBand)), kTolerance);
    // The paper is 210 mm wide and the margins are equal, so 190 mm means the line spans the whole
    // width between margins of 10 mm.
    QCOMPARE_LT(qAbs(line->width - 190), kTolerance);
    QCOMPARE(line->height, 0.0f);
}

void LogLayoutTest::rowsInTheOrderGiven()
{
    const ReportDocument document = logDocument(4);
    QCOMPARE(detailTexts(document, 0), (QStringList{"OPERADOR4", "OPERADOR3", "OPERADOR2", "OPERADOR1"}));
}

void LogLayoutTest::laterPagesCarryOnlyDetails()
{
    const int rows = 150;
    const ReportDocument document = logDocument(rows);
    // The cast drops the part row, since a row that does not fit whole moves to the next page.
    // With 10 mm margins the first page holds 259.3 / 4.8 = 54 rows and a later one, without the
    // title band, 277 / 4.8 = 57.
    const int firstPageRows = int((297 - 2 * kMargin - kTitleBand) / kDetail);
    const int laterPageRows = int((297 - 2 * kMargin) / kDetail);
    // Integer division rounded up: 96 rows are left after the first page, and (96 + 56) / 57 = 2
    // more pages, so three in all.
    QCOMPARE(document.pageCount(), 1 + (rows - firstPageRows + laterPageRows - 1) / laterPageRows);
    QCOMPARE(detailTexts(document, 0).size(), firstPageRows);

    // Rows seen on the pages before the current one. It is raised after the checks of each page,
    // because the expected first operator depends on the old value.
    int listed = firstPageRows;
    for (int page = 1; page < document.pageCount(); ++page) {
        const QStringList texts = document.pageTexts(page);
        // Each row prints date, operator and history. A repeated title band would add six texts
        // and still divide by three, so the two checks below look for its title and heading by
        // name.
        QCOMPARE(texts.size() % 3, 0);
        QVERIFY(!texts.contains(QStringLiteral("Relatório de Controle de Acesso do Sistema")));
        QVERIFY(!texts.contains(QStringLiteral("Data/Hora")));
        // Numbers run down from 150. Page 1 follows 54 rows and starts with OPERADOR96, page 2
        // follows 111 and starts with OPERADOR39.
        QCOMPARE(detailTexts(document, page).first(), QStringLiteral("OPERADOR%1").arg(rows - listed));
        QCOMPARE_LT(qAbs(findText(document, page, detailTexts(document, page).first())->y - kMargin), kTolerance);
        listed += int(texts.size() / 3);
    }
    QCOMPARE(listed, rows);
}

void LogLayoutTest::emptyLogPrintsTheTitleAlone()
{
    const ReportDocument document = logDocument(0);
    QCOMPARE(document.pageCount(), 1);
    QCOMPARE(document.pageTexts(0),
             (QStringList{"Relatório de Controle de Acesso do Sistema", "Empresa.:LOJA DO ZÉ", "16/12/26 15:38:54",
                          "Data/Hora", "Usuario", "Historico"}));
}

void LogLayoutTest::pdfOfTheLog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.pdf"));
    exportDocument(logDocument(3), ExportFormat::Pdf, path);
    QProcess pdftotext;
    // The -layout option keeps texts that share a line on the page on one output line, which the
    // patterns below rely on. The final "-" sends the text to standard output instead of a file.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Also false when pdftotext cannot be started, so the program must be installed for this test
    // to pass.
    QVERIFY(pdftotext.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n'));
    QCOMPARE(lines.filter(QStringLiteral("Relatório de Controle de Acesso do Sistema")).size(), 1);
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("Empresa\\.:LOJA DO ZÉ\\s+16/12/26 15:38:54"))).size(), 1);
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("Data/Hora\\s+Usuario\\s+Historico"))).size(), 1);
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("16/12/26 10:03:00\\s+OPERADOR3\\s+Movimentou Produdo Entrada Qt 3 ÁGUA"))).size(), 1);
}

ZELMAR_TEST_MAIN(LogLayoutTest)
#include "tst_log_layout.moc"
