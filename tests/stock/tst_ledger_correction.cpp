/*
 * Drives the two windows through which ledger rows in ESTFIC are corrected, and reads the outcome
 * back by SQL, from the boxes and from the scripted dialogs. init builds a fresh TestApp with the
 * same four ledger rows before each test, so the expected figures rest on that seed. The first
 * tests go through the code and operator window; the others skip it and open the row window
 * directly through RowList. After a change the balance summed from the rows moves, while the
 * counters in PRODUTOS keep their seeded values.
 */
#include "data/Dataset.h"
#include "data/LedgerDatasets.h"
#include "ledger/LedgerBalance.h"
#include "stock/UnitAltLan.h"
#include "stock/UnitAltLan2.h"
#include "support/OperatorRows.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QLabel>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// These texts are compared exactly, so the leading space, dots, bars and padding are part of what
// the windows must say.
const QString notAuthorised = " Usuario não Autorizado....";
const QString deleted = "|   Lancamento Excluido...    |";
const QString notAsked = "|   Alteração não Solicitada...    |";

// The row list of one product, opened as the first window opens it.
struct RowList {
    // The code is set before open, which runs the query with it, and the cursor stands on the
    // first row before the window is built on the dataset.
    RowList(TestApp& app, const QString& code) : rows(ledgerRowsToCorrect(app.connection(), &owner))
    {
        rows->setParam("CODIGO", code);
        rows->open();
        rows->first();
        window = std::make_unique<TFormAltLan2>(app.context, *rows, code);
    }
    // Declaration order matters: owner exists before rows is created with its address, and window,
    // declared last, is destroyed first, while the dataset it works on is still there.
    QObject owner;
    Dataset* rows;
    std::unique_ptr<TFormAltLan2> window;
    QString balanceText() { return box<QLabel>(*window, "LabelSaldo")->text(); }
    // DBEdit4, the entry quantity, stands in for the editing boxes as a whole.
    bool boxesEnabled() { return box(*window, "DBEdit4")->isEnabled(); }
};

// Summed from the ledger rows and independent of ESTGERAL. The seed gives 10 - 5 + 0 = 5.
double balance(TestApp& app) { return fullLedgerSums(app.connection(), "000001").balance(); }

// The column goes into the SQL as text because a column name cannot be a bound value, which also
// lets callers pass COUNT(*). The row is found by its history alone, so each test needs that text
// to be unique in ESTFIC.
QVariant ledgerColumn(TestApp& app, const QString& history, const QString& column)
{
    return app.scalar(QString("SELECT %1 FROM ESTFIC WHERE HISTORICO = :H").arg(column), {{"H", history}});
}

} // namespace

// Ledger rows of a product altered or deleted by a master operator; the product's counters stay.
class LedgerCorrectionTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        app_ = std::make_unique<TestApp>();
        TestApp& app = *app_;
        // CHEFE is the operator accepted as master; OPER can give a correct password and is still
        // refused.
        addOperator(app, "CHEFE", "4", 0, "S");
        addOperator(app, "OPER", "1", 2);
        // The counter of 10 differs on purpose of the tests from the ledger balance of 5, so a
        // correction that recalculated it would show.
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "PARAFUSO"}, {"ESTGERAL", 10.0}, {"MEDIO", 2.0}});
        addProduct(app, {{"CODIGO", "000002"}, {"NOME", "SEM FICHA"}});
        app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES (1, '000001', '2024-01-02', 'COMPRA', 10)");
        app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA) VALUES (2, '000001', '2024-01-03', 'VENDA', 5)");
        // Zero on both sides leaves the balance alone; this is the row that
        // rowWithoutQuantitiesIsNotWritten tries to alter.
        app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) VALUES (3, '000001', '2024-01-04', 'NADA', 0, 0)");
        // The code merely begins with 000002, so product 000002 has no rows of its own and a match
        // by prefix would wrongly list this one.
        app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES (4, '000002X', '2024-01-04', 'OUTRO', 1)");
    }
    void cleanup() { app_.reset(); }

    // The keyboard from the code to the confirm button; only a master operator opens the rows.
    void masterCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("opens");
        // Names are typed in lower case although the operators are stored in upper case, so the
        // first row also covers that difference.
        QTest::newRow("master") << "chefe" << "4" << true;
        QTest::newRow("not master, right password") << "oper" << "1" << false;
        QTest::newRow("master, wrong password") << "chefe" << "5" << false;
    }

    void masterCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, opens);
        TestApp& app = *app_;
        // Stays -1 unless the row window opens; the handler then replaces it with the row count,
        // which tells "not opened" from "opened with no rows".
        int listed = -1;
        // Registered before the confirm key is pressed, because the row window is shown and
        // finished within that key press.
        app.dialogs.onWindow([&](QDialog& window) { listed = box<QTableView>(window, "DBGrid1")->model()->rowCount(); });
        TFormAltLan window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(window.windowTitle(), QString("Altera Lançamento"));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Edit1"));
        // A single digit is enough: leaving the box pads it to 000001 and fetches the name.
        typeOnFocus("1");
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Edit3"));
        QCOMPARE(boxText(window, "Edit1"), QString("000001"));
        QCOMPARE(boxText(window, "Edit2"), QString("PARAFUSO"));
        typeOnFocus(name);
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Edit4"));
        typeOnFocus(password);
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn2"));
        pressEnterOnFocus();
        // The two outcomes exclude each other: either one window with the three rows of 000001 and
        // no message, or the refusal and no window.
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Window), opens ? 1 : 0);
        QCOMPARE(listed, opens ? 3 : -1);
        QCOMPARE(app.dialogs.messages(), opens ? QStringList{} : QStringList{notAuthorised});
    }

    // The code is padded to 000999 even though no product has it, and the focus stays in the box
    // so that it can be typed again.
    void unknownProductIsSaid()
    {
        TestApp& app = *app_;
        TFormAltLan window(app.context);
        QVERIFY(showActive(window));
        typeOnFocus("999");
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList{"        Produto Nao Localizado          "});
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Edit1"));
        QCOMPARE(boxText(window, "Edit1"), QString("000999"));
    }

    // Entering the code box empties name and password, so an authorisation typed for one product
    // does not carry over to the next. It also means the code has to come before the operator.
    void codeBoxClearsTheOperator()
    {
        TestApp& app = *app_;
        TFormAltLan window(app.context);
        QVERIFY(showActive(window));
        typeInto(window, "Edit3", "CHEFE");
        typeInto(window, "Edit4", "4");
        box(window, "Edit1")->setFocus(Qt::MouseFocusReason);
        QCOMPARE(boxText(window, "Edit3"), QString());
        QCOMPARE(boxText(window, "Edit4"), QString());
    }

    void searchFillsCodeAndName()
    {
        TestApp& app = *app_;
        TFormAltLan window(app.context);
        QVERIFY(showActive(window));
        click(window, "BitBtn1"); // the search closes on its first product
        // For a window the recorded text is its class name, so this checks which search was
        // opened.
        QCOMPARE(app.dialogs.texts(ScriptedDialogs::Kind::Window), QStringList{"TFormLcPro"});
        QCOMPARE(boxText(window, "Edit1"), QString("000001"));
        QCOMPARE(boxText(window, "Edit2"), QString("PARAFUSO"));
    }

    // Removing the exit of 5 takes the balance from 10 - 5 = 5 to 10.
    void deletingAnExitRaisesTheBalance()
    {
        TestApp& app = *app_;
        RowList list(app, "000001");
        QVERIFY(showActive(*list.window));
        QCOMPARE(list.window->windowTitle(), QString("Altera Lancamento"));
        QVERIFY(list.balanceText().contains("5,00"));
        // The list opens on COMPRA, so one step forward reaches VENDA.
        click(*list.window, "BitBtnProximo");
        QCOMPARE(boxText(*list.window, "DBEdit3"), QString("VENDA"));
        // The answer must be queued before the click, since the question is asked and answered
        // while the click is handled.
        app.dialogs.answerYes();
        click(*list.window, "BitBtn2");
        QCOMPARE(app.dialogs.questions(), QStringList{"Deseja Excluir Este Registro ?"});
        // The question is the first dialog recorded; the message about the deletion follows it.
        QCOMPARE(app.dialogs.shown.front().title, QString("Excluir"));
        QCOMPARE(app.dialogs.messages(), QStringList{deleted});
        QCOMPARE(ledgerColumn(app, "VENDA", "COUNT(*)").toInt(), 0);
        QCOMPARE(balance(app), 10.0);
        // The counter was seeded as 10, so it equals the new balance by coincidence; the check is
        // that the deletion did not add 5 to it.
        QCOMPARE(productColumn(app, "000001", "ESTGERAL").toDouble(), 10.0);
        QVERIFY(list.balanceText().contains("10,00"));
        QCOMPARE(box<QTableView>(*list.window, "DBGrid1")->model()->rowCount(), 2);
    }

    // Refusing the deletion keeps the three rows but still ends editing: the boxes opened by
    // BitBtn4 are disabled again.
    void deleteAnsweredNoKeepsTheRow()
    {
        TestApp& app = *app_;
        RowList list(app, "000001");
        QVERIFY(showActive(*list.window));
        click(*list.window, "BitBtn4");
        QVERIFY(list.boxesEnabled());
        // No answer was queued, and the scripted dialogs then reply no.
        click(*list.window, "BitBtn2");
        QCOMPARE(app.dialogs.questions().size(), 1);
        QVERIFY(app.dialogs.messages().isEmpty());
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001'").toInt(), 3);
        QVERIFY(!list.boxesEnabled());
    }

    // The keyboard through the boxes: altering an entry of 10 to 8 lowers the balance by 2.
    void alteringTenToEight()
    {
        TestApp& app = *app_;
        RowList list(app, "000001");
        QVERIFY(showActive(*list.window));
        QVERIFY(!list.boxesEnabled());
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn4"));
        pressEnterOnFocus();
        QVERIFY(list.boxesEnabled());
        // DBEdit1 stays read-only even while the other boxes accept changes.
        QVERIFY(box(*list.window, "DBEdit1")->isReadOnly());
        for (const QString next : {"DBEdit3", "DBEdit4"}) {
            pressEnterOnFocus();
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
        // Selects the 10 already in the box, so that the 8 replaces it instead of being joined to
        // it.
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus("8");
        for (const QString next : {"DBEdit5", "DBEdit6", "BitBtn1"}) {
            pressEnterOnFocus();
            QCOMPARE(QApplication::focusWidget()->objectName(), next);
        }
        pressEnterOnFocus();
        QCOMPARE(ledgerColumn(app, "COMPRA", "ENTRADA").toDouble(), 8.0);
        // 8 - 5 + 0 = 3, while ESTGERAL and MEDIO below keep their seeded 10 and 2.
        QCOMPARE(balance(app), 3.0);
        QCOMPARE(productColumn(app, "000001", "ESTGERAL").toDouble(), 10.0);
        QCOMPARE(productColumn(app, "000001", "MEDIO").toDouble(), 2.0);
        QVERIFY(list.balanceText().contains("3,00"));
        QVERIFY(!list.boxesEnabled());
        // Unlike a deletion, a successful alteration asks nothing and says nothing.
        QVERIFY(app.dialogs.shown.empty());
    }

    void dateHistoryAndCostCentreAreAltered()
    {
        TestApp& app = *app_;
        RowList list(app, "000001");
        QVERIFY(showActive(*list.window));
        click(*list.window, "BitBtnProximo");
        click(*list.window, "BitBtn4");
        // Six digits as day, month and two-digit year: 150224 is stored as 15 February 2024.
        typeInto(*list.window, "DBEdit2", "150224");
        typeInto(*list.window, "DBEdit3", "VENDA BALCAO");
        typeInto(*list.window, "DBEdit6", "7");
        click(*list.window, "BitBtn1");
        // The row is looked up by its new history, so these checks also prove that the text was
        // written.
        QCOMPARE(ledgerColumn(app, "VENDA BALCAO", "DATA").toDate(), QDate(2024, 2, 15));
        QCOMPARE(ledgerColumn(app, "VENDA BALCAO", "CCUSTO").toInt(), 7);
        QCOMPARE(ledgerColumn(app, "VENDA BALCAO", "SAIDA").toDouble(), 5.0);
    }

    void rowWithoutQuantitiesIsNotWritten()
    {
        TestApp& app = *app_;
        RowList list(app, "000001");
        QVERIFY(showActive(*list.window));
        // The last row is NADA, with zero entry and zero exit. Changing just its history is
        // answered with a message and writes nothing.
        click(*list.window, "BitBtnUltimo");
        click(*list.window, "BitBtn4");
        typeInto(*list.window, "DBEdit3", "MUDOU");
        click(*list.window, "BitBtn1");
        QCOMPARE(app.dialogs.messages(), QStringList{notAsked});
        QCOMPARE(ledgerColumn(app, "NADA", "COUNT(*)").toInt(), 1);
        QCOMPARE(ledgerColumn(app, "MUDOU", "COUNT(*)").toInt(), 0);
    }

    // Typed changes are dropped when the navigator or the grid is entered.
    void leavingForTheListDiscards_data()
    {
        QTest::addColumn<bool>("byNavigator");
        QTest::newRow("navigator") << true;
        QTest::newRow("grid") << false;
    }

    void leavingForTheListDiscards()
    {
        QFETCH(bool, byNavigator);
        TestApp& app = *app_;
        RowList list(app, "000001");
        QVERIFY(showActive(*list.window));
        click(*list.window, "BitBtn4");
        typeInto(*list.window, "DBEdit4", "8");
        // Both ways lead from the first row to the second, so the checks below hold for either.
        if (byNavigator)
            click(*list.window, "BitBtnProximo");
        else
            clickCell(box<QTableView>(*list.window, "DBGrid1"), 1);
        QVERIFY(!list.boxesEnabled());
        QCOMPARE(boxText(*list.window, "DBEdit3"), QString("VENDA"));
        QCOMPARE(ledgerColumn(app, "COMPRA", "ENTRADA").toDouble(), 10.0);
        // Going back to the first row shows whether the typed 8 survived in the dataset; the box
        // must show the stored 10 again.
        click(*list.window, "BitBtnPrimeiro");
        QCOMPARE(boxText(*list.window, "DBEdit4"), QString("10"));
        QCOMPARE(ledgerColumn(app, "COMPRA", "ENTRADA").toDouble(), 10.0);
    }

    void productWithoutRowsListsNothing()
    {
        TestApp& app = *app_;
        RowList list(app, "000002");
        QVERIFY(showActive(*list.window));
        QCOMPARE(box<QTableView>(*list.window, "DBGrid1")->model()->rowCount(), 0);
        // With no current row, altering does not enable the boxes and deleting does not even ask.
        click(*list.window, "BitBtn4");
        QVERIFY(!list.boxesEnabled());
        click(*list.window, "BitBtn2");
        QVERIFY(app.dialogs.shown.empty());
        // Counts the whole table, so the row of 000002X is covered too.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(), 4);
    }

private:
    // Reset in cleanup, after the windows and row lists local to a test are gone, since those are
    // built on its context and connection.
    std::unique_ptr<TestApp> app_;
};

ZELMAR_TEST_MAIN(LedgerCorrectionTest)
#include "tst_ledger_correction.moc"
