// An installation without a database, started from the desktop's menu: the first-start window makes the
// database (empty or a sample shop), worked from the keyboard, and the start goes on (joining a server from it:
// tst_first_start_join).
#include "app/StartupPrompts.h"
#include "core/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::test;

class FirstStartWindowTest : public QObject {
    Q_OBJECT

private slots:
    void choiceFromTheKeyboard_data()
    {
        QTest::addColumn<int>("tabs");        // Tab presses from the first button, then Enter
        QTest::addColumn<QString>("pressed"); // the button Enter presses
        QTest::addColumn<int>("products");    // in the database made; -1: none made
        QTest::newRow("empty database") << 0 << "BitBtnVazia" << 0;
        QTest::newRow("sample shop") << 1 << "BitBtnExemplo" << 300;
        QTest::newRow("return") << 3 << "BitBtnRetornar" << -1;
    }

    void choiceFromTheKeyboard()
    {
        QFETCH(int, tabs);
        QFETCH(QString, pressed);
        QFETCH(int, products);
        QTemporaryDir home;
        const Settings settings(home.path());
        ScriptedDialogs dialogs;
        QString firstFocus;
        QString focusOnEnter;
        dialogs.onWindow([&](QDialog& window) {
            QVERIFY(showActive(window));
            firstFocus = focusedName();
            for (int i = 0; i < tabs; ++i)
                pressKeyOnFocus(Qt::Key_Tab);
            focusOnEnter = focusedName();
            pressEnterOnFocus();
        });
        TLOGON logon;
        StartupPrompts prompts(dialogs);
        QString serverAddress;
        const TLOGON::StartResult result = logon.DataModuleCreate(settings, prompts, serverAddress);
        QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Window), QStringList{"TFormNovaBase"});
        QCOMPARE(firstFocus, QString("BitBtnVazia"));
        QCOMPARE(focusOnEnter, pressed);
        QVERIFY2(dialogs.errors().isEmpty(), qPrintable(dialogs.errors().join('\n')));
        if (products < 0) {
            QCOMPARE(result, TLOGON::StartResult::Aborted);
            QVERIFY(!QFileInfo::exists(settings.databasePath()));
            return;
        }
        QCOMPARE(result, TLOGON::StartResult::Connected);
        QCOMPARE(logon.Logon().databaseName(), settings.databasePath());
        QCOMPARE(logon.Logon().scalar("SELECT COUNT(*) FROM PRODUTOS").toInt(), products);
        // The delivered operator is there to log in with.
        QCOMPARE(logon.Logon().scalar("SELECT COUNT(*) FROM TESSINA WHERE NOME = 'TESSINA'").toInt(), 1);
    }

    // Esc presses "Retornar": nothing is made and the start ends quietly.
    void escapeEndsWithoutADatabase()
    {
        QTemporaryDir home;
        const Settings settings(home.path());
        ScriptedDialogs dialogs;
        dialogs.onWindow([&](QDialog& window) {
            QVERIFY(showActive(window));
            pressKeyOnFocus(Qt::Key_Escape);
            QVERIFY(!window.isVisible());
        });
        TLOGON logon;
        StartupPrompts prompts(dialogs);
        QString serverAddress;
        QCOMPARE(logon.DataModuleCreate(settings, prompts, serverAddress), TLOGON::StartResult::Aborted);
        QVERIFY(dialogs.errors().isEmpty());
        QVERIFY(!QFileInfo::exists(settings.databasePath()));
    }

    // A database path written into zelmar.ini is never replaced by a new database: its absence is reported.
    void configuredPathThatIsMissingIsReportedNotCreated()
    {
        QTemporaryDir home;
        const Settings settings(home.path());
        settings.store({{"database/path", home.filePath("outra/ZELFBTESS12.FDB")}});
        ScriptedDialogs dialogs;
        TLOGON logon;
        StartupPrompts prompts(dialogs);
        QString serverAddress;
        QCOMPARE(logon.DataModuleCreate(settings, prompts, serverAddress), TLOGON::StartResult::Unconnected);
        QVERIFY(dialogs.texts(ScriptedDialogs::Kind::Window).isEmpty());
        QCOMPARE(dialogs.errors().size(), 1);
    }
};

ZELMAR_TEST_MAIN(FirstStartWindowTest)
#include "tst_first_start_window.moc"
