/*
 * Renders the kit list and the technical sheet from small fixed data and checks what they print.
 * All tests but the PDF one compare the texts of the first page in print order, finding a value as
 * the text right after its label or a line as a run of texts after the headings. The PDF test
 * exports the same sheet and reads it back with pdftotext. Sharing one sheet, one company and one
 * print time keeps the expected texts the same from test to test.
 */
#include "reports/definitions/KitListLayout.h"
#include "reports/definitions/TechnicalSheetLayout.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportFonts.h"
#include "reports/engine/ReportRenderer.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::reports;

namespace {

// Both constants are printed: the name and the CNPJ are looked up by their labels, and the fixed
// time makes the sheet's date the same on every run.
const CompanyRow kCompany{"BAR DO ZÉ", "RUA DAS FLORES, 10", "CAMPINAS", "SP", "12.345.678/0001-90", "ISENTO"};
const QDateTime kPrintedAt(QDate(2026, 12, 18), QTime(9, 30, 0));

// Two items: (A, 2) at 3,00 and (B, 0,5) at 10,00.
TechnicalSheet caipirinha()
{
    // The lines cost 2 x 3,00 = 6,00 and 0,5 x 10,00 = 5,00, together 11,00. The 25,00 is a
    // ready-made text that differs from that sum on purpose of telling the two costs apart, and
    // its leading blanks must not show up in the printed text.
    return {"CAIPIRINHA / CAIPIRINHA DE LIMAO", "       25,00",
            {{"000001", "LIMAO", 2, 3.0}, {"000002", "CACHACA", 0.5, 10.0}}};
}

// The text printed right after `label` in the page's reading order.
QString after(const QStringList& texts, const QString& label)
{
    // Takes the first text equal to the whole label. A missing label, or one with nothing after
    // it, gives an empty string, which then fails the comparison with the expected value.
    const int at = texts.indexOf(label);
    return at >= 0 && at + 1 < texts.size() ? texts.at(at + 1) : QString();
}

} // namespace

class KitLayoutsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all the tests, so the substitutions are in place before any layout is
    // rendered.
    void initTestCase() { installReportFontSubstitutions(); }

    void pagesAndExports_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QString>("title");
        // The order counts as well as the content, since the vectors are compared element by
        // element: the sheet offers Text first, the kit list Spreadsheet, and the kit list has no
        // Pdf.
        QTest::addColumn<std::vector<ExportFormat>>("formats");
        QTest::newRow("kit list") << false << "RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS"
                                  << std::vector<ExportFormat>{ExportFormat::Spreadsheet, ExportFormat::Rtf, ExportFormat::Text};
        QTest::newRow("technical sheet") << true << "FICHA TÉCNICA"
                                         << std::vector<ExportFormat>{ExportFormat::Text, ExportFormat::Pdf,
                                                                      ExportFormat::Spreadsheet, ExportFormat::Rtf};
    }

    void pagesAndExports()
    {
        QFETCH(bool, sheet);
        QFETCH(QString, title);
        QFETCH(std::vector<ExportFormat>, formats);
        // The kit list gets no kits here, so its title and company block have to print without a
        // single detail line.
        const ReportLayout layout = sheet ? technicalSheetLayout(caipirinha(), kCompany, kPrintedAt)
                                          : kitListLayout({}, kCompany);
        QCOMPARE(layout.title, title);
        // Letter paper in mm.
        QCOMPARE(layout.page.paperSize(), QSizeF(215.9, 279.4));
        QCOMPARE(layout.page.orientation, Orientation::Portrait);
        QCOMPARE(layout.exportFormats, formats);
        const QStringList texts = renderReport(layout).pageTexts(0);
        QVERIFY(texts.contains(title));
        for (const char* label : {"EMPRESA", "ENDEREÇO", "CIDADE", "ESTADO", "CNPJ"})
            QVERIFY2(texts.contains(QString::fromUtf8(label)), label);
        QCOMPARE(after(texts, "EMPRESA"), QString("BAR DO ZÉ"));
        QCOMPARE(after(texts, "CNPJ"), QString("12.345.678/0001-90"));
    }

    void kitListLinesInTheOrderGiven()
    {
        // The kits are sorted neither by code, by description nor by price, so a layout that
        // reordered them would fail. The last one has price 0, which must print as 0,00 and not as
        // a blank.
        const ReportLayout layout = kitListLayout(
            {{"CAIP", "CAIPIRINHA", 12.5}, {"ALM001", "PRATO DO DIA", 30}, {"X", "ÚLTIMO", 0}}, kCompany);
        const QStringList texts = renderReport(layout).pageTexts(0);
        const int codigo = texts.indexOf("CODIGO");
        QVERIFY(codigo >= 0);
        QCOMPARE(texts.mid(codigo, 3), (QStringList{"CODIGO", "DESCRIÇÃO", "VALOR"}));
        // Without a length, mid takes everything up to the end of the page, so this also fails if
        // any text follows the last kit.
        QCOMPARE(texts.mid(codigo + 3),
                 (QStringList{"CAIP", "CAIPIRINHA", "12,50", "ALM001", "PRATO DO DIA", "30,00", "X", "ÚLTIMO", "0,00"}));
    }

    void technicalSheetLines()
    {
        const ReportDocument document = renderReport(technicalSheetLayout(caipirinha(), kCompany, kPrintedAt));
        const QStringList texts = document.pageTexts(0);
        QCOMPARE(after(texts, "Produto"), QString("CAIPIRINHA / CAIPIRINHA DE LIMAO"));
        QCOMPARE(after(texts, "DATA"), QString("18/12/26 09:30:00"));
        const int heading = texts.indexOf("CODIGO");
        QCOMPARE(texts.mid(heading, 5), (QStringList{"CODIGO", "PRODUTO", "QUANT.", "CUSTO", "TOTAL"}));
        // Quantities print with eight decimals, costs and totals with two.
        QCOMPARE(texts.mid(heading + 5, 10), (QStringList{"000001", "LIMAO", "2,00000000", "3,00", "6,00", "000002",
                                                          "CACHACA", "0,50000000", "10,00", "5,00"}));
        // The grand total and the composition cost both come from the lines (6,00 + 5,00), while
        // the total cost is the sheet's own text.
        QCOMPARE(after(texts, "TOTAL GERAL"), QString("11,00"));
        QCOMPARE(after(texts, "Custo da Composição"), QString("11,00"));
        QCOMPARE(after(texts, "Custo Total"), QString("25,00"));
    }

    void secondRenderingGivesTheSameTotals()
    {
        // The same layout object is rendered twice. Sums carried over from the first rendering
        // would make the second total 22,00.
        const ReportLayout layout = technicalSheetLayout(caipirinha(), kCompany, kPrintedAt);
        const QStringList first = renderReport(layout).pageTexts(0);
        const QStringList second = renderReport(layout).pageTexts(0);
        QCOMPARE(after(second, "TOTAL GERAL"), QString("11,00"));
        QCOMPARE(second, first);
    }

    void technicalSheetAsPdf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ficha.pdf");
        exportDocument(renderReport(technicalSheetLayout(caipirinha(), kCompany, kPrintedAt)), ExportFormat::Pdf, path);
        // Needs pdftotext on the path; if it cannot start, waitForFinished returns false and the
        // test fails. With -layout the columns of a row stay on one line, and "-" sends the text
        // to standard output.
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", path, "-"});
        QVERIFY(pdftotext.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n');
        // Each text must be on exactly one line, so a repeated line fails as a missing one does.
        // The patterns allow any run of blanks between columns, because their width depends on the
        // layout.
        QCOMPARE(lines.filter("FICHA TÉCNICA").size(), 1);
        QCOMPARE(lines.filter(QRegularExpression("Produto\\s+CAIPIRINHA / CAIPIRINHA DE LIMAO")).size(), 1);
        QCOMPARE(lines.filter(QRegularExpression("000002\\s+CACHACA\\s+0,50000000\\s+10,00\\s+5,00")).size(), 1);
        QCOMPARE(lines.filter(QRegularExpression("TOTAL GERAL\\s+11,00")).size(), 1);
    }

    void itemWithoutProductCostsNothing()
    {
        // The first item has no cost: its quantity still prints, but cost and total are 0,00. It
        // stands before a priced item to show that the sum goes on after it, giving 1 x 1234,5 =
        // 1.234,50.
        TechnicalSheet sheet{"K / K", "0,00", {{"000009", "SUMIU", 3, std::nullopt}, {"000001", "LIMAO", 1, 1234.5}}};
        const QStringList texts = renderReport(technicalSheetLayout(sheet, kCompany, kPrintedAt)).pageTexts(0);
        const int missing = texts.indexOf("SUMIU");
        QCOMPARE(texts.mid(missing + 1, 3), (QStringList{"3,00000000", "0,00", "0,00"}));
        QCOMPARE(after(texts, "TOTAL GERAL"), QString("1.234,50"));
    }

    void emptyKitStillPrintsHeaderAndSummary()
    {
        // With no items there is still one page, and its total is 0,00.
        const ReportDocument document = renderReport(technicalSheetLayout({"K / K", "0,00", {}}, kCompany, kPrintedAt));
        QCOMPARE(document.pageCount(), 1);
        QCOMPARE(after(document.pageTexts(0), "TOTAL GERAL"), QString("0,00"));
    }
};

// The moc file is included after this because the Q_OBJECT class is defined in a .cpp and not in a
// header.
ZELMAR_TEST_MAIN(KitLayoutsTest)
#include "tst_kit_layouts.moc"
