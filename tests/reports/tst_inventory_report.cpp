/*
 * Follows the inventory report from the database to the window. Rows are read from a seeded shop
 * and compared as short texts, layouts are rendered from rows made by hand, and the window is
 * driven by keyboard and mouse up to the preview. The stages differ in where stock comes from: the
 * row tests read the counters as seeded, while the window first recomputes them from the ledger up
 * to the typed date.
 */
#include "reports/ReportWindowFixtures.h"
#include "reports/UnitInve.h"
#include "reports/definitions/InventoryLayout.h"
#include "reports/definitions/InventoryRows.h"
#include "reports/engine/ReportRenderer.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// The stocks cover a positive, a negative and a zero counter. SAL, at zero, is missing from each
// list of the row tests, while ARROZ at -2 is kept.
void seedShop(TestApp& app)
{
    addProduct(app, {.code = "000001", .name = "FEIJAO", .cost = 2, .sale = 3, .average = 2.5, .stock = 5});
    addProduct(app, {.code = "000002", .name = "ARROZ", .cost = 1, .sale = 4, .average = 1.5, .stock = -2});
    addProduct(app, {.code = "000003", .name = "SAL", .group = "000002", .cost = 1, .sale = 1, .stock = 0});
    addProduct(app,
               {.code = "000004", .name = "ACUCAR", .group = "000002", .cost = 3, .sale = 5, .average = 4, .stock = 1});
}

QStringList described(const std::vector<InventoryRow>& rows)
{
    QStringList lines;
    for (const InventoryRow& r : rows)
        lines << QStringLiteral("%1 %2 @%3").arg(r.code).arg(r.stock).arg(r.unitValue);
    return lines;
}

// The first half goes to group 000001 and the rest to 000002, so the rows of a group stay
// together. Each row is 1 unit at 1, which makes the grand total equal to the count.
std::vector<InventoryRow> manyRows(int count)
{
    std::vector<InventoryRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')), QStringLiteral("PRODUTO %1").arg(i),
                        "UN", i < count / 2 ? "000001" : "000002", 1, 1});
    return rows;
}

// Picks the page number text out of each page, in page order; filter matches part of a text, so
// the number after the label does not matter.
QStringList pageTexts(const ReportDocument& document)
{
    QStringList numbers;
    for (int page = 0; page < document.pageCount(); ++page)
        numbers += document.pageTexts(page).filter("Pagina :");
    return numbers;
}

} // namespace

class InventoryReportTest : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<QString>("group");
        // The basis travels as an int and is cast back in the test, so the enum needs no
        // registration as a Qt metatype.
        QTest::addColumn<int>("basis");
        QTest::addColumn<QStringList>("expected");
        // ARROZ comes before FEIJAO by name although its code is higher, and group 000002 follows
        // with ACUCAR.
        QTest::newRow("every group, by group and name, negatives too")
            << "000000" << int(InventoryBasis::Cost) << QStringList{"000002 -2 @1", "000001 5 @2", "000004 1 @3"};
        QTest::newRow("venda") << "000000" << int(InventoryBasis::Sale)
                               << QStringList{"000002 -2 @4", "000001 5 @3", "000004 1 @5"};
        QTest::newRow("medio, one group") << "000002" << int(InventoryBasis::Average) << QStringList{"000004 1 @4"};
        QTest::newRow("a group without products") << "000009" << int(InventoryBasis::Cost) << QStringList{};
    }

    void rows()
    {
        QFETCH(QString, group);
        QFETCH(int, basis);
        QFETCH(QStringList, expected);
        TestApp app;
        seedShop(app);
        QCOMPARE(described(readInventoryRows(app.connection(), group, InventoryBasis(basis))), expected);
    }

    void basisLabels()
    {
        QCOMPARE(inventoryBasisLabel(InventoryBasis::Average), QString("C.Medio"));
        QCOMPARE(inventoryBasisLabel(InventoryBasis::Cost), QString("Custo"));
        QCOMPARE(inventoryBasisLabel(InventoryBasis::Sale), QString("Venda"));
    }

    void layoutPrintsLinesAndTotals()
    {
        // The line values are -2 x 4 = -8, 5 x 3 = 15 and 1 x 5 = 5, so the groups total 7 and 5
        // and the report 12. A negative stock therefore lowers the total.
        const std::vector<InventoryRow> rows{{"000002", "ARROZ", "KG", "000001", -2, 4},
                                             {"000001", "FEIJAO", "KG", "000001", 5, 3},
                                             {"000004", "ACUCAR", "UN", "000002", 1, 5}};
        const ReportDocument document = renderReport(inventoryLayout(rows, kCompany, "31/03/26", "Venda"));
        QCOMPARE(document.pageCount(), 1);
        const QStringList texts = document.pageTexts(0);
        QVERIFY(texts.contains("Controle de Zelmar - Inventário"));
        // Two other texts stand before the label on the same printed line; mid(2) drops them.
        QCOMPARE(lineOf(document, "INVENTÁRIO :").mid(2), (QStringList{"INVENTÁRIO :", "31/03/26"}));
        QCOMPARE(lineOf(document, "CNPJ").last(), QString("Venda"));
        QCOMPARE(pageTexts(document), QStringList{"Pagina :0002"});
        QCOMPARE(lineOf(document, "ARROZ"), (QStringList{"000002", "ARROZ", "KG", "-2,0", "4,00", "-8,00"}));
        // indexOf compares whole texts, so "TOTAL" finds a group footer and does not stop at
        // "TOTAL GERAL".
        QCOMPARE(texts.mid(texts.indexOf("TOTAL"), 2), (QStringList{"TOTAL", "7,00"}));
        QCOMPARE(texts.mid(texts.lastIndexOf("TOTAL"), 2), (QStringList{"TOTAL", "5,00"}));
        QCOMPARE(lineOf(document, "TOTAL GERAL"), (QStringList{"TOTAL GERAL", "12,00"}));
    }

    // Pages count on from 0002 across the groups, and a second rendering (printing from the preview) starts there
    // again.
    void pagesAreNumberedFromTwo()
    {
        const ReportLayout layout = inventoryLayout(manyRows(120), kCompany, "31/03/26", "Custo");
        const ReportDocument first = renderReport(layout);
        // With fewer pages the expected list would hardly test the counting; three or more make
        // the number advance over several page breaks.
        QVERIFY(first.pageCount() >= 3);
        QStringList expected;
        for (int page = 0; page < first.pageCount(); ++page)
            expected << QStringLiteral("Pagina :%1").arg(page + 2, 4, 10, QLatin1Char('0'));
        QCOMPARE(pageTexts(first), expected);
        QCOMPARE(pageTexts(renderReport(layout)), expected);
        // The total is still 120 and not a multiple of it, so the sums start from zero in each
        // rendering as the page numbers do.
        QCOMPARE(lineOf(renderReport(layout), "TOTAL GERAL"), (QStringList{"TOTAL GERAL", "120,00"}));
    }

    // The operator types the date and presses Enter twice: the counters are rebuilt, the inventory previews
    // and the window closes.
    void keyboardJourneyRebuildsAndPreviews()
    {
        TestApp app;
        seedShop(app);
        addLedger(app, {"000001", QDate(2026, 1, 2), 8.0});
        addLedger(app, {"000003", QDate(2026, 1, 2), {}, 1.0});
        // This exit is dated after the typed 31/03/26 and must not count: the stock of 000001
        // becomes 8, not 8 - 8 = 0.
        addLedger(app, {"000001", QDate(2026, 5, 2), {}, 8.0});
        TFormInve window(app.context);
        QCOMPARE(window.windowTitle(), QString("Relatorio - Inventario"));
        QVERIFY(showActive(window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("MaskEdit2"));
        QVERIFY(boxText(window, "MaskEdit2").trimmed().remove('/').isEmpty());
        // The digits alone are typed; the slashes belong to the mask, which is why the check above
        // strips them before testing for an empty date.
        typeOnFocus("310326");
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn2"));
        const QStringList texts = previewOnEnter(app);
        QVERIFY2(app.dialogs.errors().isEmpty(), qPrintable(app.dialogs.errors().join('\n')));
        // The seeded counters disagree with the ledger, which makes the rebuild visible: 000001
        // goes from 5 to 8, 000003 from 0 to -1, and 000004, without movement, from 1 to 0. SAL
        // therefore enters the preview and ACUCAR leaves it.
        QCOMPARE(app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 8.0);
        QCOMPARE(app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000003'").toDouble(), -1.0);
        QCOMPARE(app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000004'").toDouble(), 0.0);
        QVERIFY(texts.contains("FEIJAO"));
        QVERIFY(texts.contains("SAL"));
        QVERIFY(!texts.contains("ACUCAR"));
        QVERIFY(texts.contains("Custo")); // "Custo Real" on opening
        QVERIFY(!window.isVisible());
    }

    void missingDateChangesNothing()
    {
        TestApp app;
        seedShop(app);
        TFormInve window(app.context);
        QVERIFY(showActive(window));
        click(window, "BitBtn2");
        QCOMPARE(app.dialogs.messages(), QStringList{"   Informar a data      "});
        // The date is checked before the counters are touched. There is no ledger here, so a
        // rebuild would have turned this 5 into 0.
        QCOMPARE(app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 5.0);
        QVERIFY(window.isVisible());
    }
};

ZELMAR_TEST_MAIN(InventoryReportTest)
#include "tst_inventory_report.moc"
