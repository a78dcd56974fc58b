/*
 * Works the login window as an operator would and reads the outcome in three places: the dialog's
 * result, the session in the application context and the rows of LOGS. Operators are added before
 * the window is constructed, because its list is filled during construction. A successful login
 * must change all three together, while a refusal, leaving or a database failure must leave the
 * session without an operator. The delivered operator TESSINA with password 5273 is present in a
 * new TestApp, so several tests log in without adding anyone.
 */
#include "app/UnitProtecao.h"
#include "ShellFixtures.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>

using namespace zelmar;
using namespace zelmar::test;

namespace {

const QString kRefused = QStringLiteral("Usuário ou Senha -> Está Incorreta");
// Follows the fourth refusal, together with one beep; the first three bring kRefused alone.
const QString kExhausted = QStringLiteral("Número de tentativas esgotadas.");

QComboBox* operatorList(QWidget& login) { return box<QComboBox>(login, QStringLiteral("ComboBox1")); }

} // namespace

class LoginTest : public QObject {
    Q_OBJECT

private slots:
    // The order is that of the table, not the alphabet: ANA was added after MARIA and stays behind
    // her. The first row is preselected, and the box is editable so that a name outside the list
    // can be typed.
    void listsOperatorsInTableOrder()
    {
        TestApp app;
        addOperator(app, "MARIA", "1", 2);
        addOperator(app, "ANA", "2", 4);
        TFormProtecao login(app.context);
        auto* operators = operatorList(login);
        QCOMPARE(operators->count(), 3);
        QCOMPARE(operators->itemText(0), QString("TESSINA"));
        QCOMPARE(operators->itemText(1), QString("MARIA"));
        QCOMPARE(operators->itemText(2), QString("ANA"));
        QCOMPARE(operators->currentText(), QString("TESSINA"));
        QVERIFY(operators->isEditable());
    }

    void confirm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as stored") << "TESSINA" << "5273" << true;
        // Blanks around both values are dropped and the name is raised to capitals, so "  tessina
        // " matches the stored TESSINA.
        QTest::newRow("small letters and blanks") << "  tessina " << " 5273  " << true;
        QTest::newRow("password with letters typed small") << "ana" << "abc1" << true;
        QTest::newRow("wrong password") << "TESSINA" << "5274" << false;
        // An unknown name, a wrong password and an empty one all bring the same message, which
        // does not tell which half was wrong.
        QTest::newRow("name no row carries") << "NINGUEM" << "5273" << false;
        QTest::newRow("another operator's password") << "ANA" << "5273" << false;
        QTest::newRow("empty password") << "TESSINA" << "" << false;
    }

    void confirm()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        TestApp app;
        addOperator(app, "ANA", "ABC1", 4);
        TFormProtecao login(app.context);
        QVERIFY(showActive(login));
        typeLogin(login, name, password);

        const Session& session = app.context.session;
        if (accepted) {
            QVERIFY(!login.isVisible());
            QCOMPARE(login.result(), int(QDialog::Accepted));
            // Session and log are expected to carry the name as the table has it, not as it was
            // typed.
            const QString stored = name.trimmed().toUpper();
            QCOMPARE(session.operatorName, stored);
            QCOMPARE(session.companyName, app.scalar("SELECT EMPRESA FROM EMPRESA").toString());
            // The trailing blank is part of the logged text, and the comparison is exact.
            QCOMPARE(app.scalar("SELECT HISTORICO FROM LOGS").toString(), QString("Entrou no sistema nessa data e hora "));
            QCOMPARE(app.scalar("SELECT USUARIO FROM LOGS").toString(), stored);
            QCOMPARE(logLines(app), 1);
            QVERIFY(app.dialogs.messages().isEmpty());
        } else {
            QVERIFY(login.isVisible());
            QCOMPARE(app.dialogs.messages(), QStringList{kRefused});
            QVERIFY(session.operatorName.isEmpty());
            QCOMPARE(logLines(app), 0);
            // After a refusal the focus is back on the operator list, ready for the next attempt.
            QCOMPARE(QApplication::focusWidget(), operatorList(login));
        }
    }

    // Login fills the operator's own rights and the authorised rights from the same row, so both
    // hold 36 until something else changes them.
    void loginSetsRightsAndMaster()
    {
        TestApp app;
        addOperator(app, "ANA", "1", 36, "N");
        TFormProtecao login(app.context);
        typeLogin(login, "ANA", "1");
        QCOMPARE(app.context.session.operatorRights, 36);
        QCOMPARE(app.context.session.authorisedRights, 36);
        QCOMPARE(app.context.session.authorisedMaster, QString("N"));
    }

    // Names are not unique, so one login can match several rows. Both JOAO rows write a log line,
    // and the later one, 4 and "S", replaces the 2 and "N" of the first. MARIA has the same
    // password but another name; the total of two log lines shows that her row was not taken.
    void everyMatchingRowLogsAndTheLastDecides()
    {
        TestApp app;
        addOperator(app, "JOAO", "7", 2, "N");
        addOperator(app, "MARIA", "7", 8, "N");
        addOperator(app, "JOAO", "7", 4, "S");
        TFormProtecao login(app.context);
        typeLogin(login, "joao", "7");
        QCOMPARE(app.context.session.operatorRights, 4);
        QCOMPARE(app.context.session.authorisedMaster, QString("S"));
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM LOGS WHERE USUARIO = 'JOAO'").toInt(), 2);
        QCOMPARE(logLines(app), 2);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("refused");
        QTest::addColumn<bool>("thenCorrect");
        // Marks the limit from both sides: after three refusals the right password still logs in,
        // and the fourth refusal closes the window as rejected.
        QTest::newRow("three refusals, then the right password") << 3 << true;
        QTest::newRow("the fourth refusal ends the login") << 4 << false;
    }

    void refusals()
    {
        QFETCH(int, refused);
        QFETCH(bool, thenCorrect);
        TestApp app;
        TFormProtecao login(app.context);
        login.show();
        for (int attempt = 1; attempt <= refused; ++attempt) {
            // Checked before each attempt, so in the second row the window is known to be open up
            // to the fourth try, and it is that one that closes it.
            QVERIFY(login.isVisible());
            typeLogin(login, "TESSINA", "0000");
        }
        if (thenCorrect)
            typeLogin(login, "TESSINA", "5273");

        QCOMPARE(app.dialogs.messages().count(kRefused), refused);
        QCOMPARE(app.dialogs.messages().contains(kExhausted), !thenCorrect);
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Beep), thenCorrect ? 0 : 1);
        QVERIFY(!login.isVisible());
        QCOMPARE(login.result(), int(thenCorrect ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(app.context.session.operatorName.isEmpty(), !thenCorrect);
        QCOMPARE(logLines(app), thenCorrect ? 1 : 0);
    }

    // Leaving with the button writes no log line and asks nothing.
    void leavingLogsNobodyIn()
    {
        TestApp app;
        TFormProtecao login(app.context);
        login.show();
        click(login, "BitBtn2");
        QVERIFY(!login.isVisible());
        QCOMPARE(login.result(), int(QDialog::Rejected));
        QVERIFY(app.context.session.operatorName.isEmpty());
        QCOMPARE(logLines(app), 0);
        QVERIFY(app.dialogs.shown.empty());
    }

    void enterMovesOn()
    {
        TestApp app;
        TFormProtecao login(app.context);
        QVERIFY(showActive(login));
        operatorList(login)->setFocus();
        pressEnterOnFocus();
        auto* password = box(login, "Edit1");
        QCOMPARE(QApplication::focusWidget(), password);
        // The box itself turns the letters into capitals, which is why "abc1" is accepted for the
        // stored ABC1 in confirm.
        typeOnFocus("ab");
        QCOMPARE(password->text(), QString("AB"));
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // The mask character otherwise depends on the platform's style; here it has to be an
        // asterisk.
        QCOMPARE(maskCharacter(password), QChar('*'));
        pressEnterOnFocus();
        // Enter in the password box only moves on to the button. The login waits for the button
        // itself, so nothing has been shown and the window is still open.
        QCOMPARE(QApplication::focusWidget(), button(login, "BitBtn1"));
        QVERIFY(app.dialogs.shown.empty());
        QVERIFY(login.isVisible());
    }

    // The help button is there only while the first operator still has the delivered name;
    // renaming that row hides it.
    void firstAccessHelp_data()
    {
        QTest::addColumn<QString>("firstOperator");
        QTest::addColumn<bool>("offered");
        QTest::newRow("delivered operator first") << "TESSINA" << true;
        QTest::newRow("delivered operator renamed") << "CHEFE" << false;
    }

    void firstAccessHelp()
    {
        QFETCH(QString, firstOperator);
        QFETCH(bool, offered);
        TestApp app;
        // Needs no WHERE, as the delivered operator is the one row in the table at this point.
        app.exec("UPDATE TESSINA SET NOME = :N", {{"N", firstOperator}});
        // Differs from the working password 5273 on purpose: finding 8642 in the help shows that
        // the text quotes the setting and not the operator's row.
        setInstallationSetting(app, "login/defaultPassword", "8642");
        TFormProtecao login(app.context);
        login.show();
        auto* help = button(login, "SpeedButton1");
        QCOMPARE(help->isVisible(), offered);
        if (!offered)
            return;
        QString shown;
        app.dialogs.onWindow([&shown](QDialog& window) {
            // Copied before the click, which ends the help window.
            shown = box<QLabel>(window, "Label1")->text();
            click(window, "BitBtn1");
        });
        click(login, "SpeedButton1");
        QCOMPARE(windowsShown(app, "TFormAjuAcesso"), 1);
        const QStringList lines = shown.split('\n');
        QCOMPARE(lines.mid(0, 6), (QStringList{"Senha padrão", "Nome  TESSINA", "Senha 8642",
                                               "Apos o primeiro acesso,  essa senha pode ser",
                                               "trocada por outra, utilizando no memu, ", "Manutenção de Senha"}));
        QVERIFY(login.isVisible());
    }

    // With no rows the attempt ends like a wrong password: the usual refusal, with the window left
    // open.
    void emptyOperatorTableRefusesEveryone()
    {
        TestApp app;
        app.exec("DELETE FROM TESSINA");
        TFormProtecao login(app.context);
        login.show();
        QCOMPARE(operatorList(login)->count(), 0);
        typeLogin(login, "TESSINA", "5273");
        QCOMPARE(app.dialogs.messages(), QStringList{kRefused});
        QVERIFY(login.isVisible());
    }

    void lostConnectionShowsTheErrorAndNobodyLogsIn()
    {
        TestApp app;
        // Closed before the window is constructed, so filling the list is the first read to fail.
        // That gives one error and an empty list, and the login attempt adds the second.
        app.connection().close();
        TFormProtecao login(app.context);
        login.show();
        QCOMPARE(app.dialogs.errors().size(), 1);
        QCOMPARE(operatorList(login)->count(), 0);
        typeLogin(login, "TESSINA", "5273");
        QCOMPARE(app.dialogs.errors().size(), 2);
        QVERIFY(login.isVisible());
        QVERIFY(app.context.session.operatorName.isEmpty());
    }

    // The name and password are right, but the trigger makes every insert into LOGS fail. The
    // login then has to count as not done: the window stays open, and after leaving it the session
    // names no operator.
    void aLoginWhoseLogLineFailsIsNotALogin()
    {
        TestApp app;
        app.exec("CREATE EXCEPTION LOG_FORA 'log fora do ar'");
        app.exec("CREATE TRIGGER LOGS_FORA FOR LOGS BEFORE INSERT AS BEGIN EXCEPTION LOG_FORA; END");
        TFormProtecao login(app.context);
        login.show();
        typeLogin(login, "TESSINA", "5273");
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY(login.isVisible());
        click(login, "BitBtn2");
        QVERIFY(app.context.session.operatorName.isEmpty());
    }
};

ZELMAR_TEST_MAIN(LoginTest)
#include "tst_login.moc"
