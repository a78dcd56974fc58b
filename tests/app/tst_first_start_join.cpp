// A workstation started from the desktop's menu with no database joins a shop's server database from the
// first-start window's "Conectar a um servidor", worked from the keyboard: the password is tried on the server
// before anything is written, a refusal keeps what was typed, and the start goes on to the login on the server.
// The server rows run through the private Firebird server ./test starts (ZELMAR_TEST_SERVER).
#include "app/StartupPrompts.h"
#include "app/Unit1.h"
#include "app/UnitConectaServidor.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "data/UnitTabela.h"
#include "data/WorkstationUser.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/TestServer.h"
#include "support/WindowDriver.h"
#include "ui/AppContext.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Nothing of a joined workstation is in the installation folder.
bool nothingWritten(const Settings& settings)
{
    return !QFileInfo::exists(settings.filePath("zelmar.ini")) && !QFileInfo::exists(settings.filePath("SetupRede.Ini"))
        && !QFileInfo::exists(settings.databasePath());
}

// In the first-start window, Tab to "C-Conectar a um servidor" and Enter.
void chooseServerInFirstStart(QDialog& window)
{
    QVERIFY(showActive(window));
    pressKeyOnFocus(Qt::Key_Tab);
    pressKeyOnFocus(Qt::Key_Tab);
    QCOMPARE(focusedName(), QString("BitBtnServidor"));
    pressEnterOnFocus();
}

// Server, path and user typed box by box with Enter (an empty user accepts the one the window shows), then the
// password, ending on the confirm button.
void typeJoin(const QString& server, const QString& path, const QString& user, const QString& password)
{
    QCOMPARE(focusedName(), QString("Edit1"));
    typeOnFocus(server);
    pressEnterOnFocus();
    QCOMPARE(focusedName(), QString("Edit2"));
    typeOnFocus(path);
    pressEnterOnFocus();
    QCOMPARE(focusedName(), QString("Edit3"));
    if (!user.isEmpty())
        typeOnFocus(user);
    pressEnterOnFocus();
    QCOMPARE(focusedName(), QString("Edit4"));
    typeOnFocus(password);
    pressEnterOnFocus();
    QCOMPARE(focusedName(), QString("BitBtn1"));
}

} // namespace

class FirstStartJoinTest : public QObject {
    Q_OBJECT

    // A shop's database on the server with the workstation user `create` would give it, and a second user
    // named otherwise. The file's name is new on every run, since the server keeps the users it was given.
    QTemporaryDir shopFolder_;
    QString path_;
    DatabaseAccount derived_;
    DatabaseAccount named_;

private slots:
    void initTestCase()
    {
        if (testServer().isEmpty())
            return;
        QVERIFY(shopFolder_.isValid());
        const QString stem = "loja" + newDatabasePassword().left(8).toLower();
        path_ = shopFolder_.filePath(stem + ".fdb");
        const Settings owner(shopFolder_.path());
        derived_ = {defaultWorkstationUser(path_), newDatabasePassword()};
        createDatabase(testServer() + ':' + path_, owner, {owner.databasePassword(), derived_});
        named_ = {"ESTACAO_" + stem.toUpper(), newDatabasePassword()};
        Connection admin;
        admin.setDatabaseName(testServer() + ':' + path_);
        admin.setPassword(owner.databasePassword());
        admin.open();
        grantWorkstationUser(admin, named_);
    }

    // From the first-start window: a wrong password is refused and nothing is written, the window keeping what
    // was typed and the password box emptied for the password again; the right one writes the workstation's
    // settings, and the start connects to the server as its user and reaches the login there.
    void joinFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("typeUser"); // false: the user the window derives from the path is kept
        QTest::newRow("user derived from the path") << false;
        QTest::newRow("user typed over") << true;
    }

    void joinFromTheKeyboard()
    {
        SKIP_WITHOUT_TEST_SERVER();
        QFETCH(bool, typeUser);
        const DatabaseAccount account = typeUser ? named_ : derived_;
        QTemporaryDir home;
        Settings settings(home.path());
        ScriptedDialogs dialogs;
        QString derivedShown;
        QString refusal;
        QString focusAfterRefusal;
        QStringList keptAfterRefusal;
        bool writtenAfterRefusal = true;
        dialogs.onWindow(chooseServerInFirstStart);
        dialogs.onWindow([&](QDialog& join) {
            QVERIFY(showActive(join));
            QCOMPARE(focusedName(), QString("Edit1"));
            typeOnFocus(testServer());
            pressEnterOnFocus();
            typeOnFocus(path_);
            pressEnterOnFocus();
            QCOMPARE(focusedName(), QString("Edit3"));
            derivedShown = boxText(join, "Edit3");
            if (typeUser)
                typeOnFocus(account.user.toLower()); // the box writes capitals
            pressEnterOnFocus();
            typeOnFocus("errada");
            pressEnterOnFocus();
            pressEnterOnFocus();
            refusal = dialogs.errors().join('\n');
            focusAfterRefusal = focusedName();
            keptAfterRefusal = {boxText(join, "Edit1"), boxText(join, "Edit2"), boxText(join, "Edit3"),
                                boxText(join, "Edit4")};
            writtenAfterRefusal = !nothingWritten(settings);
            QVERIFY(join.isVisible());

            typeOnFocus(account.password);
            pressEnterOnFocus();
            QCOMPARE(focusedName(), QString("BitBtn1"));
            pressEnterOnFocus();
            QVERIFY(!join.isVisible());
        });
        TLOGON logon;
        StartupPrompts prompts(dialogs);
        QString serverAddress;
        const TLOGON::StartResult started = logon.DataModuleCreate(settings, prompts, serverAddress);

        QCOMPARE(derivedShown, defaultWorkstationUser(path_));
        QVERIFY2(refusal.contains("recusou o usuário " + account.user), qPrintable(refusal));
        QVERIFY2(!refusal.contains(account.password), "the password is never shown");
        QCOMPARE(focusAfterRefusal, QString("Edit4"));
        QCOMPARE(keptAfterRefusal, (QStringList{testServer(), path_, account.user, QString()}));
        QVERIFY(!writtenAfterRefusal);

        QCOMPARE(dialogs.errors().size(), 1);
        QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Window), (QStringList{"TFormNovaBase", "TFormConectaServidor"}));
        QCOMPARE(started, TLOGON::StartResult::Connected);
        QCOMPARE(serverAddress, testServer());
        QCOMPARE(readServerAddressFile(settings.filePath("SetupRede.Ini")), testServer());
        QCOMPARE(settings.databasePath(), path_);
        QCOMPARE(settings.databaseUser(), account.user);
        QCOMPARE(settings.databasePassword(), account.password);
        QCOMPARE(QFileInfo(settings.filePath("zelmar.ini")).permissions() & 0x0077, QFileDevice::Permissions{});
        QCOMPARE(logon.Logon().databaseName(), testServer() + ':' + path_);
        QCOMPARE(logon.Logon().scalar("SELECT TRIM(CURRENT_USER) FROM RDB$DATABASE").toString(), account.user);
        QVERIFY(!QFileInfo::exists(settings.filePath("ZELFBTESS12.FDB")));

        // The login follows, on the server's operators.
        TTabela tables(logon.Logon());
        AppContext context{settings, dialogs, logon, tables, Session{}};
        QString loginFocus;
        dialogs.onWindow([&](QDialog& login) {
            QVERIFY(showActive(login));
            loginFocus = focusedName();
            pressEnterOnFocus();
            typeOnFocus(settings.defaultOperatorPassword());
            pressEnterOnFocus();
            pressEnterOnFocus();
        });
        TForm1 form(context);
        QCOMPARE(loginFocus, QString("ComboBox1"));
        QVERIFY(form.loggedIn());
        QCOMPARE(context.session.operatorName, QString("TESSINA"));
    }

    // What keeps the window from joining is said with what to do; the window stays with what was typed, the
    // box to mend has the focus, and nothing is written.
    void refusalsKeepTheTyping_data()
    {
        QTest::addColumn<bool>("onServer");  // the server's address, the shop's user and its password are typed
        QTest::addColumn<QString>("server"); // when not on the server
        QTest::addColumn<QString>("file");   // in the shop's folder; empty: the shop's database
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("focus");
        QTest::newRow("unknown database") << true << ""
                                          << "outra.fdb"
                                          << ""
                                          << "não tem base de dados nesse caminho"
                                          << "Edit2";
        QTest::newRow("server that does not answer") << false << "127.0.0.1/1"
                                                     << ""
                                                     << "segredo7"
                                                     << "O servidor Firebird não respondeu"
                                                     << "Edit1";
        QTest::newRow("port after a colon") << false << "127.0.0.1:3050"
                                            << ""
                                            << "segredo7"
                                            << "depois de uma barra"
                                            << "Edit1";
        QTest::newRow("no password") << true << ""
                                     << ""
                                     << "-"
                                     << "Informe a senha"
                                     << "Edit4";
    }

    void refusalsKeepTheTyping()
    {
        QFETCH(bool, onServer);
        QFETCH(QString, server);
        QFETCH(QString, file);
        QFETCH(QString, password);
        QFETCH(QString, words);
        QFETCH(QString, focus);
        if (onServer)
            SKIP_WITHOUT_TEST_SERVER();
        const QString typedServer = onServer ? testServer() : server;
        const QString path = file.isEmpty() ? (onServer ? path_ : "/srv/loja.fdb") : shopFolder_.filePath(file);
        const QString typedPassword = password == "-" ? QString() : onServer ? derived_.password : password;
        QTemporaryDir home;
        const Settings settings(home.path());
        ScriptedDialogs dialogs;
        TFormConectaServidor join(settings, dialogs);
        QVERIFY(showActive(join));
        typeJoin(typedServer, path, onServer ? derived_.user : QString(), typedPassword);
        pressEnterOnFocus();

        QCOMPARE(dialogs.errors().size(), 1);
        const QString said = dialogs.errors().first();
        QVERIFY2(said.contains(words), qPrintable(said));
        QVERIFY(typedPassword.isEmpty() || !said.contains(typedPassword));
        QVERIFY(join.isVisible());
        QCOMPARE(focusedName(), focus);
        QCOMPARE(
            (QStringList{boxText(join, "Edit1"), boxText(join, "Edit2"), boxText(join, "Edit3"),
                         boxText(join, "Edit4")}),
            (QStringList{typedServer, path, onServer ? derived_.user : defaultWorkstationUser(path), typedPassword}));
        QVERIFY(nothingWritten(settings));
    }

    // Esc in the window presses "Retornar" and writes nothing; the first-start window is back, and its own Esc
    // ends the start.
    void escapeWritesNothing()
    {
        QTemporaryDir home;
        const Settings settings(home.path());
        ScriptedDialogs dialogs;
        QString focusBack;
        dialogs.onWindow([&](QDialog& window) {
            chooseServerInFirstStart(window);
            QTRY_COMPARE_WITH_TIMEOUT(focusedName(), QString("BitBtnServidor"), 20000);
            focusBack = focusedName();
            pressKeyOnFocus(Qt::Key_Escape);
        });
        dialogs.onWindow([&](QDialog& join) {
            QVERIFY(showActive(join));
            typeJoin("192.168.0.10", "/var/lib/firebird/3.0/data/zelmar.fdb", QString(), "segredo");
            pressKeyOnFocus(Qt::Key_Escape);
            QVERIFY(!join.isVisible());
        });
        TLOGON logon;
        StartupPrompts prompts(dialogs);
        QString serverAddress;
        QCOMPARE(logon.DataModuleCreate(settings, prompts, serverAddress), TLOGON::StartResult::Aborted);
        QCOMPARE(focusBack, QString("BitBtnServidor"));
        QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Window), (QStringList{"TFormNovaBase", "TFormConectaServidor"}));
        QVERIFY(dialogs.errors().isEmpty());
        QVERIFY(nothingWritten(settings));
    }

    // The user box follows the path while it shows the user derived from it; one the operator typed stays.
    void userFollowsThePathUntilTyped()
    {
        QTemporaryDir home;
        const Settings settings(home.path());
        ScriptedDialogs dialogs;
        TFormConectaServidor join(settings, dialogs);
        QVERIFY(showActive(join));
        pressEnterOnFocus();
        typeOnFocus("/dados/loja2.fdb");
        pressEnterOnFocus();
        QCOMPARE(boxText(join, "Edit3"), QString("ZELMAR_LOJA2"));
        pressKeyOnFocus(Qt::Key_Tab, Qt::ShiftModifier);
        typeOnFocus("/dados/zelmar.fdb");
        QCOMPARE(boxText(join, "Edit3"), QString("ZELMAR"));
        pressEnterOnFocus();
        typeOnFocus("caixa1");
        pressKeyOnFocus(Qt::Key_Tab, Qt::ShiftModifier);
        typeOnFocus("/dados/loja3.fdb");
        QCOMPARE(boxText(join, "Edit3"), QString("CAIXA1"));
    }
};

ZELMAR_TEST_MAIN(FirstStartJoinTest)
#include "tst_first_start_join.moc"
