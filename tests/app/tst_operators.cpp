/*
 * Drives the authorisation window and the operator maintenance window with typing, clicks and key
 * presses, then checks what the widgets show, what the session holds, what TESSINA stores and
 * which dialogs came up. Tests start from their own TestApp, which already has the operator
 * TESSINA with all seven rights. Further operators are stored before the window is made, so that
 * it finds them when it opens. The helpers at the top turn the check boxes into the bit sum kept
 * in CODVEND and back, so a test can compare screen and database as plain numbers.
 */
#include "app/UnitAcessos.h"
#include "app/UnitManSen.h"
#include "data/UnitTabela.h"
#include "ShellFixtures.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// The expected texts are written out here and not taken from the windows, so a changed wording
// makes a test fail.
const QString kRefused = QStringLiteral("Usuário ou Senha -> Está Incorreta");
const QString kNeedsPassword = QStringLiteral("Um novo operador precisa de uma senha: digite-a no campo Senha.");
const QString kEmptyKeeps = QStringLiteral("Senha em branco mantém a senha atual do operador.");

// The rights the seven boxes show, as the bit sum they stand for.
int tickedRights(QWidget& window)
{
    // Box n stands for 1 << (n - 1): boxes 3 and 5 ticked give 4 + 16 = 20, all seven give 127.
    int rights = 0;
    for (int box = 1; box <= 7; ++box)
        if (button(window, QStringLiteral("CheckBox%1").arg(box))->isChecked())
            rights += 1 << (box - 1);
    return rights;
}

// Takes the right's bit value, not the number of its box. It must be one of 1, 2, 4, 8, 16, 32 or
// 64, because the search ends only on an exact match: 16 is 1 << 4 and so finds box 5.
void tick(QWidget& window, int bit, bool on)
{
    int box = 1;
    while ((1 << (box - 1)) != bit)
        ++box;
    auto* check = button(window, QStringLiteral("CheckBox%1").arg(box));
    // A click toggles, so a box already in the wanted state is left alone. The point near the left
    // edge falls on the indicator; the centre of a wide check box can lie beyond its text, where
    // Qt ignores the click.
    if (check->isChecked() != on)
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
}

// Rows count from 0: TESSINA is row 0, and an operator added by the test comes after it.
void clickGridRow(QWidget& window, int row) { clickCell(box<QTableView>(window, "DBGrid1"), row); }

// Reads the stored value past the window. Tests compare it as text to show that it was not
// rewritten, and pass it to verifyPassword to show which password it belongs to.
QString storedHash(TestApp& app, const QString& name)
{
    return app.scalar("SELECT SENHA FROM TESSINA WHERE NOME = :N", {{"N", name}}).toString();
}

} // namespace

// Qt Test runs the private slots as tests, and calls a slot ending in _data first to fill the
// table for the slot of the same name.
class OperatorsTest : public QObject {
    Q_OBJECT

private slots:
    // For a refused row the rights are 0 and the master mark is empty, which is how the session
    // must look when nobody was authorised.
    void authorisation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("rights");
        QTest::addColumn<QString>("master");
        QTest::newRow("master") << "TESSINA" << "5273" << true << 127 << "S";
        // The operator is stored as ANA with X9, so this row passes only if case and outer blanks
        // are ignored in both boxes. The rights 20 are 4 + 16.
        QTest::newRow("small letters and blanks") << " ana " << " x9 " << true << 20 << "N";
        // BIA is stored without a rights value, which must count as 0 and still let the operator
        // in.
        QTest::newRow("empty rights count as none") << "BIA" << "1" << true << 0 << "N";
        QTest::newRow("wrong password") << "ANA" << "x8" << false << 0 << "";
        QTest::newRow("unknown name") << "ZE" << "x9" << false << 0 << "";
    }

    void authorisation()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QFETCH(int, rights);
        QFETCH(QString, master);
        TestApp app;
        addOperator(app, "ANA", "X9", 20, "N");
        addOperator(app, "BIA", "1", std::nullopt, "N");
        TFormAcessos authorisation(app.context);
        QVERIFY(showActive(authorisation));
        typeInto(authorisation, "Edit1", name);
        typeInto(authorisation, "Edit2", password);
        click(authorisation, "BitBtn1");

        // The window closes on success and stays open on a refusal, so visibility is the opposite
        // of accepted.
        QCOMPARE(authorisation.isVisible(), !accepted);
        QCOMPARE(app.context.session.authorisedRights, rights);
        QCOMPARE(app.context.session.authorisedMaster, master);
        QCOMPARE(app.dialogs.messages(), accepted ? QStringList() : QStringList{kRefused});
        // After a refusal the user starts again at the name, not at the password.
        if (!accepted)
            QCOMPARE(QApplication::focusWidget(), box(authorisation, "Edit1"));
        // Neither outcome may write a log line.
        QCOMPARE(logLines(app), 0);
    }

    void authorisationKeysAndCancel()
    {
        TestApp app;
        TFormAcessos authorisation(app.context);
        QVERIFY(showActive(authorisation));
        auto* name = box(authorisation, "Edit1");
        auto* password = box(authorisation, "Edit2");
        name->setFocus();
        typeOnFocus("tessina");
        // The box itself turns the letters into capitals while they are typed.
        QCOMPARE(name->text(), QString("TESSINA"));
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget(), password);
        typeOnFocus("5273");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(maskCharacter(password), QChar('*'));
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget(), button(authorisation, "BitBtn1"));
        // Valid credentials are already in the boxes here, so the empty session below shows that
        // cancelling authorises nobody, whatever was typed.
        click(authorisation, "BitBtn2");
        QVERIFY(!authorisation.isVisible());
        QCOMPARE(app.context.session.authorisedRights, 0);
        QVERIFY(app.context.session.authorisedMaster.isEmpty());
    }

    void maintenanceOpensOnTheFirstRow()
    {
        TestApp app;
        addOperator(app, "ANA", "1", 4);
        TFormManSen window(app.context);
        window.show();
        QCOMPARE(box<QTableView>(window, "DBGrid1")->model()->rowCount(), 2);
        QCOMPARE(boxText(window, "DBEdit1"), QString("TESSINA"));
        QCOMPARE(boxText(window, "DBEdit3"), QString("S"));
        // A password is stored for TESSINA, yet the box stays empty: the window never shows the
        // hash.
        QVERIFY(boxText(window, "DBEdit2").isEmpty());
        QCOMPARE(box(window, "DBEdit2")->echoMode(), QLineEdit::Password);
        QCOMPARE(maskCharacter(box(window, "DBEdit2")), QChar('*'));
        QCOMPARE(tickedRights(window), 127);
    }

    void newOperator_data()
    {
        QTest::addColumn<QList<int>>("bits");
        QTest::addColumn<int>("rights");
        QTest::newRow("no box ticked") << QList<int>{} << 0;
        // 2 + 16 = 18, which is boxes 2 and 5.
        QTest::newRow("stock movement and registers") << QList<int>{2, 16} << 18;
        QTest::newRow("every box") << QList<int>{1, 2, 4, 8, 16, 32, 64} << 127;
    }

    void newOperator()
    {
        QFETCH(QList<int>, bits);
        QFETCH(int, rights);
        TestApp app;
        TFormManSen window(app.context);
        QVERIFY(showActive(window));
        click(window, "BitBtn3");
        QCOMPARE(QApplication::focusWidget(), box(window, "DBEdit1"));
        // A new record starts with no rights, although the row shown before it had all seven
        // ticked.
        QCOMPARE(tickedRights(window), 0);
        typeOnFocus("maria");
        pressEnterOnFocus();
        typeOnFocus("ab12");
        pressEnterOnFocus();
        QCOMPARE(QApplication::focusWidget(), box(window, "DBEdit3"));
        typeOnFocus("n");
        for (int bit : bits)
            tick(window, bit, true);
        click(window, "BitBtn4");

        // The name was typed as maria; finding the row under MARIA also shows that it is stored in
        // capitals.
        QCOMPARE(app.scalar("SELECT CODVEND FROM TESSINA WHERE NOME = 'MARIA'").toInt(), rights);
        QCOMPARE(app.scalar("SELECT MASTER FROM TESSINA WHERE NOME = 'MARIA'").toString(), QString("N"));
        QVERIFY(verifyPassword(storedHash(app, "MARIA"), "ab12"));
        QVERIFY(app.dialogs.errors().isEmpty());
        // Reopened: back on the first row, the password box empty.
        QCOMPARE(boxText(window, "DBEdit1"), QString("TESSINA"));
        QVERIFY(boxText(window, "DBEdit2").isEmpty());
        // TESSINA and the new MARIA.
        QCOMPARE(box<QTableView>(window, "DBGrid1")->model()->rowCount(), 2);
    }

    void newOperatorNeedsAPassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("box untouched") << "";
        // Blanks alone must be treated like an empty box, or an operator could be stored with a
        // password nobody can see.
        QTest::newRow("only blanks typed") << "   ";
    }

    void newOperatorNeedsAPassword()
    {
        QFETCH(QString, typed);
        TestApp app;
        TFormManSen window(app.context);
        QVERIFY(showActive(window));
        click(window, "BitBtn3");
        typeOnFocus("maria");
        pressEnterOnFocus();
        typeOnFocus(typed);
        pressEnterOnFocus();
        typeOnFocus("n");
        tick(window, 2, true);
        click(window, "BitBtn4");

        QCOMPARE(app.dialogs.messages(), QStringList{kNeedsPassword});
        // TESSINA alone: the refused confirm inserted nothing.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM TESSINA").toInt(), 1);
        // The typing stays, and the focus waits in the password box.
        QCOMPARE(QApplication::focusWidget(), box(window, "DBEdit2"));
        QCOMPARE(boxText(window, "DBEdit1"), QString("MARIA"));
        QCOMPARE(boxText(window, "DBEdit3"), QString("N"));
        QCOMPARE(tickedRights(window), 2);

        // Only the password is supplied now. The name, the master mark and the tick come from the
        // first attempt, and a message count still at 1 means that the second confirm was not
        // refused.
        typeOnFocus("ab12");
        click(window, "BitBtn4");
        QCOMPARE(app.dialogs.messages().size(), 1);
        QVERIFY(verifyPassword(storedHash(app, "MARIA"), "ab12"));
        QCOMPARE(app.scalar("SELECT CODVEND FROM TESSINA WHERE NOME = 'MARIA'").toInt(), 2);
    }

    void maintenanceSaysAnEmptyBoxKeepsThePassword()
    {
        TestApp app;
        TFormManSen window(app.context);
        QVERIFY(showActive(window));
        auto* note = box<QLabel>(window, "LabelSenha");
        QCOMPARE(note->text(), kEmptyKeeps);
        QVERIFY(note->isVisible());
        // The same sentence stands in the label and in the tip of the password box.
        QCOMPARE(box(window, "DBEdit2")->toolTip(), kEmptyKeeps);
    }

    void passwordKeptUnlessTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("box untouched") << "";
        QTest::newRow("only blanks typed") << "   ";
        QTest::newRow("new password") << "nova";
        // Guards against a length limit in this window that would cut off a password the login
        // accepts whole.
        QTest::newRow("longer than ten, as the login takes it") << "uma senha bem mais longa que dez";
    }

    void passwordKeptUnlessTyped()
    {
        QFETCH(QString, typed);
        TestApp app;
        addOperator(app, "ANA", "velha", 4);
        // Taken before the window opens, so that any rewriting of SENHA shows up as a difference.
        const QString before = storedHash(app, "ANA");
        TFormManSen window(app.context);
        QVERIFY(showActive(window));
        clickGridRow(window, 1);
        QCOMPARE(boxText(window, "DBEdit1"), QString("ANA"));
        QVERIFY(boxText(window, "DBEdit2").isEmpty());
        tick(window, 8, true);
        typeInto(window, "DBEdit2", typed);
        click(window, "BitBtn4");

        // 4 + 8 = 12: the ticked right is saved whether or not a new password was typed.
        QCOMPARE(app.scalar("SELECT CODVEND FROM TESSINA WHERE NOME = 'ANA'").toInt(), 12);
        const QString after = storedHash(app, "ANA");
        if (typed.trimmed().isEmpty()) {
            // The stored text itself must be the same, not merely a value that still matches the
            // old password.
            QCOMPARE(after, before);
        } else {
            QVERIFY(verifyPassword(after, typed));
            // The old password must stop working once a new one is saved.
            QVERIFY(!verifyPassword(after, "velha"));
        }
    }

    void keyboardMovementShowsTheRowsRights()
    {
        TestApp app;
        addOperator(app, "ANA", "1", 4);
        addOperator(app, "BIA", "1", std::nullopt);
        TFormManSen window(app.context);
        QVERIFY(showActive(window));
        box<QTableView>(window, "DBGrid1")->setFocus();
        pressKeyOnFocus(Qt::Key_Down);
        QCOMPARE(boxText(window, "DBEdit1"), QString("ANA"));
        QCOMPARE(tickedRights(window), 4);
        pressKeyOnFocus(Qt::Key_Down);
        // BIA has no rights value, so the tick left from ANA's 4 has to go.
        QCOMPARE(tickedRights(window), 0);
        // Confirming now writes what the boxes show into the row they show it for.
        tick(window, 32, true);
        click(window, "BitBtn4");
        QCOMPARE(app.scalar("SELECT CODVEND FROM TESSINA WHERE NOME = 'BIA'").toInt(), 32);
        // ANA was the row shown just before; her 4 must not be overwritten by the boxes of BIA.
        QCOMPARE(app.scalar("SELECT CODVEND FROM TESSINA WHERE NOME = 'ANA'").toInt(), 4);
    }

    void remove_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void remove()
    {
        QFETCH(bool, yes);
        TestApp app;
        addOperator(app, "ANA", "1", 4);
        TFormManSen window(app.context);
        window.show();
        clickGridRow(window, 1);
        tick(window, 1, true); // not confirmed: the boxes are loaded again either way
        if (yes)
            app.dialogs.answerYes();
        else
            app.dialogs.answerNo();
        click(window, "BitBtn2");
        QCOMPARE(app.dialogs.questions(), QStringList{"Excluir Usuario?"});
        QCOMPARE(app.dialogs.shown.back().title, QString("Confirma"));
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM TESSINA WHERE NOME = 'ANA'").toInt(), yes ? 0 : 1);
        // After a deletion the window is back on TESSINA with 127. After a no it shows ANA's
        // stored 4 and not 5, because the unconfirmed tick in box 1 is dropped.
        QCOMPARE(tickedRights(window), yes ? 127 : 4);
    }

    void postFailureIsShownAndTheStoredRowsReread()
    {
        TestApp app;
        // Makes the database itself refuse the row, so the failure comes when the record is posted
        // and not from a check in the window.
        app.exec("ALTER TABLE TESSINA ADD CONSTRAINT NOME_PERMITIDO CHECK (NOME <> 'RECUSADO')");
        TFormManSen window(app.context);
        window.show();
        click(window, "BitBtn3");
        typeInto(window, "DBEdit1", "recusado");
        typeInto(window, "DBEdit2", "x1");
        click(window, "BitBtn4");
        QCOMPARE(app.dialogs.errors().size(), 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM TESSINA").toInt(), 1);
        // The refused row is gone from the grid as well, which again matches the one row in the
        // table.
        QCOMPARE(box<QTableView>(window, "DBGrid1")->model()->rowCount(), 1);
        QCOMPARE(boxText(window, "DBEdit1"), QString("TESSINA"));
    }

    void returnDropsTheUnpostedEditAndClosesTheTable()
    {
        TestApp app;
        TFormManSen window(app.context);
        window.show();
        // Changes the name of the stored row without confirming it.
        typeInto(window, "DBEdit1", "OUTRO");
        click(window, "BitBtn1");
        QVERIFY(!window.isVisible());
        QVERIFY(!app.tables.TabSenha().isOpen());
        // The table holds a single row, so the query needs no condition to find the name that was
        // edited.
        QCOMPARE(app.scalar("SELECT NOME FROM TESSINA").toString(), QString("TESSINA"));
    }
};

ZELMAR_TEST_MAIN(OperatorsTest)
#include "tst_operators.moc"
