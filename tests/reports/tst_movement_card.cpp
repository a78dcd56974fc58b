/*
 * Tests the movement card at three levels: the query that reads its rows, the layout that prints
 * them, and the window where product, period, supplier and client are typed. The query test and
 * the window tests that need data share the entries written by seedShop, while the layout test
 * builds its rows by hand. The window tests follow the keyboard focus, so a step often depends on
 * where the previous Enter left it. Refusals are read from the dialogs recorded by the TestApp.
 */
#include "reports/ReportWindowFixtures.h"
#include "reports/UnitFicMov2.h"
#include "reports/definitions/MovementCardLayout.h"
#include "reports/definitions/MovementCardRows.h"
#include "reports/engine/ReportRenderer.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// Rows of one product entered out of date order, of two suppliers and one client.
void seedShop(TestApp& app)
{
    addProduct(app, {.code = "000123", .name = "PARAFUSO"});
    addLedger(
        app,
        {.code = "000123", .date = QDate(2026, 3, 20), .exit = 2.0, .client = 7, .costCentre = 3, .history = "VENDA"});
    addLedger(app,
              {.code = "000123",
               .date = QDate(2026, 3, 5),
               .entry = 10.0,
               .supplier = 4,
               .client = 0,
               .history = "COMPRA A"});
    addLedger(app, {.code = "000123", .date = QDate(2026, 3, 12), .entry = 3.0, .supplier = 9, .history = "COMPRA B"});
    // FORA falls one day after 31 March, the end of the period the tests ask for, and OUTRO lies
    // inside that period under another code. They show up in a result only if the date or the
    // product filter fails.
    addLedger(app, {.code = "000123", .date = QDate(2026, 4, 1), .entry = 1.0, .supplier = 4, .history = "FORA"});
    addLedger(app, {.code = "000124", .date = QDate(2026, 3, 6), .entry = 1.0, .supplier = 4, .history = "OUTRO"});
}

// Keeps the order in which the rows were read, so one comparison checks both which rows came back
// and how they were sorted.
QStringList histories(const std::vector<MovementCardRow>& rows)
{
    QStringList texts;
    for (const MovementCardRow& row : rows)
        texts << row.history;
    return texts;
}

} // namespace

class MovementCardTest : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<int>("supplier");
        QTest::addColumn<int>("client");
        QTest::addColumn<QStringList>("expected");
        // A 0 for supplier or client means no filter on it.
        QTest::newRow("every row, in date order") << 0 << 0 << QStringList{"COMPRA A", "COMPRA B", "VENDA"};
        QTest::newRow("one supplier") << 9 << 0 << QStringList{"COMPRA B"};
        QTest::newRow("one client") << 0 << 7 << QStringList{"VENDA"};
        // Both filters have to hold for the same row: COMPRA A has supplier 4 but client 0, and
        // VENDA has client 7 but no supplier 4, so nothing is left.
        QTest::newRow("supplier and client") << 4 << 7 << QStringList{};
    }

    void rows()
    {
        QFETCH(int, supplier);
        QFETCH(int, client);
        QFETCH(QStringList, expected);
        TestApp app;
        seedShop(app);
        const auto rows =
            readMovementCardRows(app.connection(), {"000123", QDate(2026, 3, 1), QDate(2026, 3, 31), supplier, client});
        QCOMPARE(histories(rows), expected);
    }

    void layoutPrintsRowsAndPeriodTotals()
    {
        // An empty value and a 0 are different: client 0 of the first row prints as "0", while its
        // empty exit and cost centre leave no text, so its line has five texts under seven
        // headings.
        const std::vector<MovementCardRow> rows{{QDate(2026, 3, 5), "COMPRA A", 10.0, {}, 4, 0, {}},
                                                {QDate(2026, 3, 20), "VENDA", {}, 2.5, {}, 7, 3}};
        const ReportDocument document = renderReport(movementCardLayout(
            rows, kCompany, "PRODUTO  : PARAFUSO", QDateTime(QDate(2026, 3, 31), QTime(10, 20, 30))));
        const QStringList texts = document.pageTexts(0);
        QVERIFY(texts.contains("Controle de Zelmar - Ficha de Movimento"));
        QVERIFY(texts.contains("PRODUTO  : PARAFUSO"));
        // Two other texts come before the label on this line; mid(2) drops them.
        QCOMPARE(lineOf(document, "DATA").mid(2), (QStringList{"DATA", "31/03/26 10:20:30"}));
        QCOMPARE(lineOf(document, "Historico"),
                 (QStringList{"Data", "Historico", "Forne", "Cliente", "C Custo", "Entrada", "Saida"}));
        QCOMPARE(lineOf(document, "COMPRA A"), (QStringList{"05/03/26", "COMPRA A", "4", "0", "10,0"}));
        QCOMPARE(lineOf(document, "VENDA"), (QStringList{"20/03/26", "VENDA", "7", "3", "2,5"}));
        // Each total adds its own column and skips empty values: 10.0 and nothing give 10,0,
        // nothing and 2.5 give 2,5.
        QCOMPARE(lineOf(document, "Total do Período"), (QStringList{"Total do Período", "10,0", "2,5"}));
    }

    // Code typed as a number, Enter to the dates and on to the button: the card previews, the window stays.
    void keyboardJourneyPreviews()
    {
        TestApp app;
        seedShop(app);
        TFormFicMov2 window(app.context);
        QCOMPARE(window.windowTitle(), QString("Ficha de Movimento"));
        QVERIFY(showActive(window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Edit1"));
        typeOnFocus("123");
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("MaskEdit1"));
        // Enter has padded 123 to six digits and looked the product up, which fills Edit2 with its
        // name.
        QCOMPARE(boxText(window, "Edit1"), QString("000123"));
        QCOMPARE(boxText(window, "Edit2"), QString("PARAFUSO"));
        // The list holds the widget focused after each Enter, not the one typed into.
        QCOMPARE(typeEachWithEnter({"010326", "310326"}), (QStringList{"MaskEdit2", "BitBtn2"}));
        const QStringList texts = previewOnEnter(app);
        QVERIFY2(app.dialogs.errors().isEmpty(), qPrintable(app.dialogs.errors().join('\n')));
        QVERIFY(texts.contains("PRODUTO  : PARAFUSO"));
        QVERIFY(texts.indexOf("COMPRA A") < texts.indexOf("VENDA"));
        QVERIFY(!texts.contains("FORA"));
        QVERIFY(window.isVisible());
        // The focus has to be back on the button, since the second preview is started by Enter
        // alone.
        QCOMPARE(focusOnceActive(window), QString("BitBtn2"));
        QVERIFY(previewOnEnter(app).contains("PRODUTO  : PARAFUSO"));
        QVERIFY(window.isVisible());
        QCOMPARE(boxText(window, "Edit3"), QString("0")); // blank supplier and client read as 0
        QCOMPARE(boxText(window, "Edit4"), QString("0"));
    }

    void unknownProductIsSaid()
    {
        TestApp app;
        TFormFicMov2 window(app.context);
        QVERIFY(showActive(window));
        typeOnFocus("777");
        pressEnterOnFocus();
        // Compared whole, padding spaces included. The test enters no product, so 777 is not
        // found.
        QCOMPARE(app.dialogs.messages(), QStringList{"        Produto Nao Localizado          "});
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Edit1"));
    }

    void wrongDateIsSaid()
    {
        TestApp app;
        seedShop(app);
        TFormFicMov2 window(app.context);
        QVERIFY(showActive(window));
        typeInto(window, "MaskEdit1", "010326");
        // Four digits fill day and month and leave the year of the mask empty, which is why the
        // message quotes '31/03/'.
        typeInto(window, "MaskEdit2", "3103");
        click(window, "BitBtn2");
        QCOMPARE(app.dialogs.messages().size(), 1);
        QCOMPARE(app.dialogs.messages().first(), QString("Erro em uma das datas '31/03/' não é uma data válida"));
        // The focus goes to the first date even though the second one is wrong.
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("MaskEdit1"));
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Window), 0);
    }

    // After "Erro em uma das datas" the first date has the focus ready to be typed over: the period printed is
    // the one typed again, not the one refused.
    void periodIsTypedAgainAfterAWrongDate()
    {
        TestApp app;
        seedShop(app);
        TFormFicMov2 window(app.context);
        QVERIFY(showActive(window));
        typeOnFocus("123");
        pressEnterOnFocus();
        // The start typed first is a valid date that must not survive: if 1 April stayed, COMPRA A
        // of 5 March would fall before the period and be missing from the preview.
        QCOMPARE(typeEachWithEnter({"010426", "3103"}), (QStringList{"MaskEdit2", "BitBtn2"}));
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages().size(), 1);
        QVERIFY(app.dialogs.messages().first().startsWith("Erro em uma das datas"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("MaskEdit1"));
        QCOMPARE(typeEachWithEnter({"010326", "310326"}), (QStringList{"MaskEdit2", "BitBtn2"}));
        const QStringList texts = previewOnEnter(app);
        QVERIFY(texts.contains("COMPRA A"));
        QVERIFY(!texts.contains("FORA"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc code is included here, after the
// complete definition it needs.
ZELMAR_TEST_MAIN(MovementCardTest)
#include "tst_movement_card.moc"
