/*
 * Renders the cost-centre, client and supplier reports from fixed rows and checks their texts,
 * positions, grouping and totals. No database is involved: the rows are written out here in the
 * order a report expects them, and each layout goes straight to renderReport. The tests find a
 * line by the height of a known text and then compare all texts at that height, so a wrong column
 * or sum shows as a different list. Numbers are expected with a decimal comma.
 */
#include "data/GroupList.h"
#include "reports/definitions/ClientExitLayout.h"
#include "reports/definitions/CostCentreExitLayout.h"
#include "reports/definitions/SupplierMovementLayout.h"
#include "reports/engine/ReportFonts.h"
#include "reports/engine/ReportRenderer.h"
#include "SampleReport.h"
#include "support/ListingFixtures.h"
#include "support/TestMain.h"

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// The two numbers of a row are the unit value and then the exits, the reverse of the client rows
// below. Group names are looked up by number, so 000002 finds entry 2, and 000009 has no entry on
// purpose.
ReportDocument costCentreDocument()
{
    const GroupNames groups({{2, "FERRAGENS"}});
    return renderReport(costCentreExitLayout({{"000002", "ARRUELA", 2, 1.5, "000002"},
                                              {"000001", "PARAFUSO", 2.5, 6, "000002"},
                                              {"000007", "SEM GRUPO", 10, 1, "000009"}},
                                             {"Periodo de 01/03/26 a 31/03/26", "000007  -  OFICINA", "Custo"}, groups, kHeader));
}

// Here the exits come before the unit value. The last two rows share a date and must fall into one
// group; the return has no exits and no location.
ReportDocument clientDocument()
{
    return renderReport(clientExitLayout({{QDate(2026, 3, 2), "000001", "PARAFUSO", "UN", "A1", "VENDA 1", 3, 2.5, "000002"},
                                          {QDate(2026, 3, 9), "000003", "CABO", "MT", "B2", "VENDA 2", 2, 10, "000001"},
                                          {QDate(2026, 3, 9), "000009", "PRODUTO", "UN", "", "DEVOLUCAO", 0, 4, "000001"}},
                                         {"Periodo de 01/03/26 a 31/03/26", "000005  -  JOSE", "CUSTO"}, kHeader));
}

// The numbers are entries, exits and unit value. BROCA has no movement and must still be printed.
ReportDocument supplierDocument()
{
    return renderReport(supplierMovementLayout({{"000003", "CABO", "MT", 2, 1, 12, "000001"},
                                                {"000005", "BROCA", "UN", 0, 0, 4, "000002"},
                                                {"000001", "PARAFUSO", "UN", 10, 4, 3, "000002"}},
                                               {"00004 - ATACADO", "Medio"}, kHeader));
}

// A report of one row: the cost-centre, client or supplier layout.
ReportLayout oneRowLayout(int report)
{
    // Inputs are chosen so that each report has an easily recognised figure: 2 * 3 and 3 * 2 give
    // 6,00 in the first two, and the supplier report shows its 4 entries as 4,0.
    switch (report) {
    case 0: {
        const CostCentreExitTexts texts{"Periodo", "000001", "Custo"};
        return costCentreExitLayout({{"1", "A", 2, 3, "1"}}, texts, GroupNames({}), kHeader);
    }
    case 1: {
        const ClientExitTexts texts{"Periodo", "000001", "CUSTO"};
        return clientExitLayout({{QDate(2026, 1, 1), "1", "A", "UN", "A1", "VENDA", 3, 2, "1"}}, texts, kHeader);
    }
    default: {
        const SupplierMovementTexts texts{"00001 - A", "Custo"};
        return supplierMovementLayout({{"1", "A", "UN", 4, 3, 1, "1"}}, texts, kHeader);
    }
    }
}

} // namespace

// Slots ending in _data supply the rows for the test of the same name; Qt Test runs that test once
// per row.
class ExitReportLayoutsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installReportFontSubstitutions(); }

    void costCentreHeaderTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y"); // from the top margin
        QTest::newRow("title") << "Controle de Zelmar - Centro de Custo" << 67.7 << 0.0;
        QTest::newRow("company") << "LOJA DO ZÉ" << 19.1 << 7.0;
        QTest::newRow("printed at") << "16/12/26 15:38:54" << 156.6 << 11.0;
        QTest::newRow("cost centre, clear of its caption") << "000007  -  OFICINA" << 31.8 << 23.0;
        QTest::newRow("value heading") << "Custo" << 158.8 << 28.3;
        // The group header's text lies 6.3 mm below the column headings, at 34.6 mm.
        QTest::newRow("group name") << "FERRAGENS" << 42.3 << 28.3 + 6.3;
    }

    void costCentreHeaderTexts()
    {
        QFETCH(QString, text);
        QFETCH(double, x);
        QFETCH(double, y);
        const ReportDocument document = costCentreDocument();
        const PageItem* item = findText(document, 0, text);
        QVERIFY2(item, qPrintable(text));
        QCOMPARE_LT(qAbs(item->x - (kMargin + x)), kTolerance);
        QCOMPARE_LT(qAbs(item->y - (kMargin + y)), kTolerance);
    }

    void costCentreGroupsAndTotals()
    {
        const ReportDocument document = costCentreDocument();
        QCOMPARE(document.pageCount(), 1);
        const QStringList texts = document.pageTexts(0);
        // The period twice in the header; a group without its TIPOS row says so.
        QCOMPARE(texts.count("Periodo de 01/03/26 a 31/03/26"), 2);
        QVERIFY(texts.contains("Nao encontrado..."));
        // Heights are taken from this row rather than from the page, so the checks below depend on
        // the row height of 4.8 mm and not on the size of the header. Values are exits times unit
        // value: 1.5 * 2 = 3,00 and 6 * 2.5 = 15,00.
        const double arruela = yOf(document, "ARRUELA");
        QCOMPARE(textsAt(document, 0, arruela), (QStringList{"000002", "ARRUELA", "1,5", "2,00", "3,00"}));
        QCOMPARE(textsAt(document, 0, arruela + 4.8), (QStringList{"000001", "PARAFUSO", "6,0", "2,50", "15,00"}));
        // The group footer: exits 7.5 and value 18.00, under a line.
        QCOMPARE(textsAt(document, 0, arruela + 2 * 4.8 + 1), (QStringList{"TOTAL ", "7,5", "18,00"}));
        // Adds up both groups: 18,00 for FERRAGENS and 10,00 for the group without a name.
        const double general = yOf(document, "TOTAL GERAL");
        QCOMPARE(textsAt(document, 0, general), (QStringList{"TOTAL GERAL", "28,00"}));
    }

    void clientGroupsByDate()
    {
        const ReportDocument document = clientDocument();
        const QStringList texts = document.pageTexts(0);
        // Three rows but two dates, so two group headers and two footers. "TOTAL GERAL" is a
        // different text and does not add to the count.
        QCOMPARE(texts.count("TOTAL "), 2);
        QCOMPARE(texts.count("Data : "), 2);
        const double first = yOf(document, "VENDA 1");
        QCOMPARE(textsAt(document, 0, first), (QStringList{"A1", "VENDA 1", "3,0", "2,50", "7,50"}));
        // A client row takes two lines: date, code, unit and name, and 4.2 mm below them the
        // location, history and figures.
        QCOMPARE(textsAt(document, 0, first - 4.2), (QStringList{"02/03/26", "000001", "UN", "PARAFUSO"}));
        // The empty location leaves no text in the list. Zero exits at 4,00 give a value of 0,00,
        // but the row is printed all the same.
        QCOMPARE(textsAt(document, 0, yOf(document, "DEVOLUCAO")), (QStringList{"DEVOLUCAO", "0,0", "4,00", "0,00"}));
        // Each day's own footer.
        const Page& page = document.pages.at(0);
        // The footer text occurs once per day, so yOf with its single result is not enough. The
        // loop gathers each footer line in page order; the second covers two rows, 2 * 10 + 0 * 4
        // = 20,00.
        QStringList footers;
        for (const PageItem& item : page.items)
            if (page.view(item) == u"TOTAL ")
                footers << textsAt(document, 0, item.y).join(u'|');
        QCOMPARE(footers, (QStringList{"TOTAL |3,0|7,50", "TOTAL |2,0|20,00"}));
        QCOMPARE(textsAt(document, 0, yOf(document, "TOTAL GERAL")), (QStringList{"TOTAL GERAL", "27,50"}));
        QVERIFY(texts.contains("000005  -  JOSE"));
        QVERIFY(texts.contains("LOCAÇÂO"));
    }

    void supplierRowsAndSums()
    {
        const ReportDocument document = supplierDocument();
        QCOMPARE(document.paperSize, QSizeF(210, 297));
        const QStringList texts = document.pageTexts(0);
        QVERIFY(texts.contains("Controle de Zelmar - Relatório por Fornecedor"));
        QVERIFY(texts.contains("FORNECEDOR 00004 - ATACADO"));
        QCOMPARE(textsAt(document, 0, yOf(document, "BROCA")), (QStringList{"000005", "BROCA", "UN", "0,0", "0,0", "4,00"}));
        // Sums of entries and exits over the three rows: 2 + 0 + 10 = 12,0 and 1 + 0 + 4 = 5,0.
        QCOMPARE(textsAt(document, 0, yOf(document, "TOTAL ")), (QStringList{"TOTAL ", "12,0", "5,0"}));
        // The rows keep the order in which they were given, which is neither by code nor by name.
        QCOMPARE(texts.indexOf("CABO") < texts.indexOf("BROCA"), true);
        QCOMPARE(texts.indexOf("BROCA") < texts.indexOf("PARAFUSO"), true);
    }

    void printingAfterThePreviewGivesTheSameTotals_data()
    {
        QTest::addColumn<int>("report");
        QTest::newRow("cost centre") << 0;
        QTest::newRow("client") << 1;
        QTest::newRow("supplier") << 2;
    }

    void printingAfterThePreviewGivesTheSameTotals()
    {
        QFETCH(int, report);
        const ReportLayout layout = oneRowLayout(report);
        const QStringList preview = renderReport(layout).pageTexts(0);
        // The same layout object is rendered twice. Sums kept in it from the first run would turn
        // 6,00 into 12,00 in the second, so each run has to start its totals from zero.
        QCOMPARE(renderReport(layout).pageTexts(0), preview);
        QVERIFY(preview.contains(report == 2 ? "4,0" : "6,00"));
    }

    void emptyRunsPrintHeaderAndZeroTotals()
    {
        // Without rows the report still has one page, with its column headings and a general total
        // of 0,00.
        const CostCentreExitTexts texts{"Periodo", "000001", "Custo"};
        const ReportDocument document = renderReport(costCentreExitLayout({}, texts, GroupNames({}), kHeader));
        QCOMPARE(document.pageCount(), 1);
        QCOMPARE(textsAt(document, 0, yOf(document, "TOTAL GERAL")), (QStringList{"TOTAL GERAL", "0,00"}));
        QVERIFY(document.pageTexts(0).contains("CODIGO"));
    }
};

ZELMAR_TEST_MAIN(ExitReportLayoutsTest)
#include "tst_exit_report_layouts.moc"
