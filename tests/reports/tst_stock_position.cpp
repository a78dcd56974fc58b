/*
 * Checks the stock position report in three stages: the rows read from a seeded database, the
 * printed page built from rows given by hand, and the window worked by keyboard. The reading tests
 * and the preview journey share one small seeded shop whose products each stand for one case of
 * the reading rules. The layout test needs no database, so its totals can be worked out from the
 * three rows it lists. The window tests depend on the order of keys, because each Enter acts on
 * whatever has the focus.
 */
#include "reports/ReportWindowFixtures.h"
#include "reports/UnitImpRap.h"
#include "reports/definitions/StockPositionLayout.h"
#include "reports/definitions/StockPositionRows.h"
#include "reports/engine/ReportRenderer.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// Each product stands for one case, and products given no group come out under BEBIDAS. The ledger
// rows hold code, date, entry and exit: SUCO gets 5 in and 5 out for a balance of 0, SAL only an
// exit of 4 for -4. SAL's group has no name here, and 000005 writes its group as "2" rather than
// "000002".
void seedShop(TestApp& app)
{
    addGroup(app, 1, "BEBIDAS");
    addProduct(app, {.code = "000001", .name = "AGUA", .cost = 2, .sale = 3, .average = 2.5});
    addLedger(app, {"000001", QDate(2026, 3, 1), 10.0});
    addLedger(app, {"000001", QDate(2026, 4, 10), 100.0}); // after the date
    addLedger(app, {"000001", QDate(2000, 4, 10), 100.0}); // before 2001
    addProduct(app, {.code = "000002", .name = "SUCO", .cost = 1, .sale = 1});
    addLedger(app, {"000002", QDate(2026, 3, 1), 5.0});
    addLedger(app, {"000002", QDate(2026, 3, 2), {}, 5.0});
    addProduct(app, {.code = "000003", .name = "SAL", .group = "000002", .cost = 1, .sale = 2});
    addLedger(app, {"000003", QDate(2026, 3, 3), {}, 4.0});
    addProduct(app, {.code = "000004", .name = "SEM MOVIMENTO"});
    addProduct(app, {.code = "000005", .name = "GRUPO EM TEXTO", .group = "2", .cost = 1, .sale = 1});
    addLedger(app, {"000005", QDate(2026, 3, 3), 1.0});
    addLedger(app, {"999999", QDate(2026, 3, 3), 1.0}); // no product
}

// Flattens a row to "code stock @value group", so that a mismatch reads easily in the test output.
// A row without a group name would end in a space, which trimmed() removes.
QStringList described(const std::vector<StockPositionRow>& rows)
{
    QStringList lines;
    for (const StockPositionRow& r : rows)
        lines << QStringLiteral("%1 %2 @%3 %4").arg(r.code).arg(r.stock).arg(r.unitValue).arg(r.groupName).trimmed();
    return lines;
}

} // namespace

class StockPositionTest : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("basis");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("expected");
        // AGUA stands at 10, not 210, because the two entries of 100 fall outside the dates read.
        // 000004 has no ledger rows and 999999 has no product, so neither is listed.
        QTest::newRow("todos lists a balance of 0")
            << "000000" << int(ValueBasis::Sale) << int(StockFilter::All)
            << QStringList{"000001 10 @3 BEBIDAS", "000002 0 @1 BEBIDAS", "000003 -4 @2", "000005 1 @1"};
        // The balance of 0 counts as neither positive nor negative: SUCO is missing here and in
        // the next row too.
        QTest::newRow("positivo") << "000000" << int(ValueBasis::Cost) << int(StockFilter::Positive)
                                  << QStringList{"000001 10 @2 BEBIDAS", "000005 1 @1"};
        // SAL was seeded without an average, so its unit value is 0 on this basis.
        QTest::newRow("negativo") << "000000" << int(ValueBasis::Average) << int(StockFilter::Negative)
                                  << QStringList{"000003 -4 @0"};
        // 000005 has the group "2", which equals 2 as a number but not "000002" as text, so only
        // SAL is found.
        QTest::newRow("a group compares the text of CLASSE")
            << "000002" << int(ValueBasis::Sale) << int(StockFilter::All) << QStringList{"000003 -4 @2"};
        QTest::newRow("a group without products")
            << "000009" << int(ValueBasis::Sale) << int(StockFilter::All) << QStringList{};
    }

    void rows()
    {
        QFETCH(QString, group);
        QFETCH(int, basis);
        QFETCH(int, filter);
        QFETCH(QStringList, expected);
        TestApp app;
        seedShop(app);
        const auto rows = readStockPositionRows(app.connection(),
                                                {QDate(2026, 3, 31), group, ValueBasis(basis), StockFilter(filter)});
        // The result is tested before it is dereferenced on the next line.
        QVERIFY(rows);
        QCOMPARE(described(*rows), expected);
    }

    void layoutPrintsGroupsAndTotals()
    {
        std::vector<StockPositionRow> rows{
            {"000001", "REF1", "AGUA", "000001", "BEBIDAS", "T18", "22011000", "UN", 10, 3},
            {"000002", "REF2", "SUCO", "000001", "BEBIDAS", "T18", "22011000", "UN", 2.5, 4},
            {"000003", "", "SAL", "000002", "", "", "", "KG", -4, 2}};
        const ReportDocument document = renderReport(stockPositionLayout(rows, kCompany, "31/03/26", "VENDA"));
        const QStringList texts = document.pageTexts(0);
        QVERIFY(texts.contains("Controle de Zelmar - Estoque "));
        QCOMPARE(lineOf(document, "REFERENCIA"),
                 (QStringList{"CODIGO", "REFERENCIA", "NCM", "ICMs", "UNID", "PRODUTO", "ESTOQUE", "VENDA", "TOTAL"}));
        QCOMPARE(lineOf(document, "GRUPO/FAMILIA: "), (QStringList{"GRUPO/FAMILIA: ", "000001", "BEBIDAS"}));
        QCOMPARE(lineOf(document, "AGUA"),
                 (QStringList{"000001", "REF1", "22011000", "T18", "UN", "AGUA", "10,00", "3,00", "30,00"}));
        // "TOTAL " with its trailing space is the group's line; the column heading "TOTAL" does
        // not match it. The first group adds up to 10 + 2.5 = 12.5 in stock and 10 x 3 + 2.5 x 4 =
        // 40 in value.
        QCOMPARE(texts.mid(texts.indexOf("TOTAL "), 3), (QStringList{"TOTAL ", "12,50", "40,00"}));
        // The last such label belongs to SAL's group: -4 x 2 = -8. The negative amount lowers the
        // grand total, 40 - 8 = 32.
        QCOMPARE(texts.mid(texts.lastIndexOf("TOTAL "), 3), (QStringList{"TOTAL ", "-4,00", "-8,00"}));
        QCOMPARE(lineOf(document, "TOTAL GERAL"), (QStringList{"TOTAL GERAL", "32,00"}));
        QCOMPARE(lineOf(document, "DATA").mid(2), (QStringList{"DATA", "31/03/26", "Pagina", "1"}));
    }

    void keyboardJourneyPreviewsAndKeepsTheInputs()
    {
        TestApp app;
        seedShop(app);
        TFormImpRap window(app.context);
        QCOMPARE(window.windowTitle(), QString(".: Zelmar  - Impressão Rapida :."));
        QVERIFY(showActive(window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("MaskEdit2"));
        QCOMPARE(boxText(window, "MaskEdit2"), QDate::currentDate().toString("dd/MM/yy"));
        QCOMPARE(box<QComboBox>(window, "ComboBox1")->itemText(1), QString("000001 - BEBIDAS"));
        // Home puts the cursor at the start of the date, so the six digits replace today's date
        // from its first position.
        pressKeyOnFocus(Qt::Key_Home);
        typeOnFocus("310326");
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn1"));
        const QStringList texts = previewOnEnter(app);
        QVERIFY2(app.dialogs.errors().isEmpty(), qPrintable(app.dialogs.errors().join('\n')));
        QVERIFY(texts.contains("AGUA"));
        QVERIFY(texts.contains("SUCO")); // "Todos" on opening
        QVERIFY(!texts.contains("SEM MOVIMENTO"));
        QVERIFY(texts.contains("VENDA"));
        QVERIFY(window.isVisible());
        QCOMPARE(boxText(window, "MaskEdit2"), QString("31/03/26"));
        // Focus must be back on the button, since the second preview is opened by Enter alone.
        // Equal texts then show that the date and the choices survived the first preview.
        QCOMPARE(focusOnceActive(window), QString("BitBtn1"));
        QCOMPARE(previewOnEnter(app), texts);
        QVERIFY(window.isVisible());
    }

    // An impossible date is said in Portuguese; the operator is still on the button.
    void impossibleDateIsSaid()
    {
        TestApp app;
        TFormImpRap window(app.context);
        QVERIFY(showActive(window));
        pressKeyOnFocus(Qt::Key_Home);
        typeOnFocus("310226");
        // The first Enter leaves the date box for the button, the second presses the button; the
        // error is expected only after that.
        pressEnterOnFocus();
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.errors(), QStringList{"'31/02/26' não é uma data válida"});
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Window), 0);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn1"));
    }
};

ZELMAR_TEST_MAIN(StockPositionTest)
#include "tst_stock_position.moc"
