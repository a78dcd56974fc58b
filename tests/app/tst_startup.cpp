/*
 * Checks how the program finds its database at start-up and what the operator sees when that
 * fails. The provider value from zelmar.ini is resolved against SetupRede.Ini, joined to the
 * database path and tried by TLOGON::DataModuleCreate, which can fall back to the local file.
 * ScriptedDialogs records the windows and errors and plays the operator through onWindow
 * callbacks, so a callback is installed before the start is run. Values go into zelmar.ini before
 * the Settings object is built. Further tests cover the set-up window that writes SetupRede.Ini,
 * the creation of a new database and the rows it holds.
 */
#include "app/StartupPrompts.h"
#include "app/UnitErro.h"
#include "app/UnitSetupRede.h"
#include "core/PasswordHash.h"
#include "core/ServerAddress.h"
#include "core/ZelmarError.h"
#include "data/DatabaseCreator.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

using namespace zelmar;
using namespace zelmar::test;

namespace {
// Gives "<missing>" when the file cannot be opened, so an absent file and an empty one compare
// differently. The file is opened without text translation, which keeps "\r\n" visible, and
// Latin-1 turns each byte into one character, so binary database files can be compared too.
QString readWholeFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<missing>");
}

// QSettings saves its changes when it is destroyed at the end of this function, so the value is on
// disk once the call returns.
void setProvider(const QString& home, const QString& value)
{
    QSettings ini(home + "/zelmar.ini", QSettings::IniFormat);
    ini.setValue("network/provider", value);
}

// The search takes in nested children, so labels inside panels are found as well.
QStringList labelTexts(const QWidget& window)
{
    QStringList texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}
} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // The length of the provider value decides whether the file is consulted: " srv " (5
    // characters with its blanks) is used as it stands, while "servidor1" (9 characters) looks for
    // the file and creates it when absent. The fileAfter column shows that a file already there is
    // left as it was, whatever it holds.
    void addressResolution_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("fileBefore"); // "<missing>" for no file
        QTest::addColumn<QString>("expectedAddress");
        QTest::addColumn<QString>("fileAfter");
        QTest::newRow("empty: no file read or made") << "" << "<missing>" << "" << "<missing>";
        QTest::newRow("REDE: file not consulted") << "REDE" << "10.0.0.9\r\n" << "REDE" << "10.0.0.9\r\n";
        QTest::newRow("short value ignores the file") << " srv " << "10.0.0.9\r\n" << " srv " << "10.0.0.9\r\n";
        QTest::newRow("long value creates the file") << "servidor1" << "<missing>" << "servidor1" << "servidor1\r\n";
        QTest::newRow("file address wins") << "servidor1" << " 10.0.0.9 \r\nresto\r\n" << " 10.0.0.9 " << " 10.0.0.9 \r\nresto\r\n";
        // Three blanks count as no address. The search does not go on to the second line, so the
        // provider is kept although a usable address follows.
        QTest::newRow("blank first line keeps the provider") << "servidor1" << "   \r\n10.0.0.9\r\n" << "servidor1" << "   \r\n10.0.0.9\r\n";
        // An existing file of zero bytes is not treated as missing: the provider's address is used
        // but not written into it.
        QTest::newRow("empty file keeps the provider") << "servidor1" << "" << "servidor1" << "";
    }

    void addressResolution()
    {
        QFETCH(QString, provider);
        QFETCH(QString, fileBefore);
        QFETCH(QString, expectedAddress);
        QFETCH(QString, fileAfter);
        QTemporaryDir dir;
        const QString path = dir.filePath("SetupRede.Ini");
        // An empty fileBefore still creates a file, of zero bytes; only the "<missing>" mark
        // leaves the path free.
        if (fileBefore != "<missing>") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileBefore.toLatin1());
        }
        const ResolvedAddress resolved = resolveServerAddress(provider, path);
        QCOMPARE(resolved.serverAddress, expectedAddress);
        // An absent file is no error in itself; fileError stays empty both when the file is not
        // needed and when it is created successfully.
        QCOMPARE(resolved.fileError, QString());
        QCOMPARE(readWholeFile(path), fileAfter);
    }

    // The parent folder does not exist, so the file can be neither read nor created. The caller
    // still gets a usable address, with the failure reported beside it in fileError.
    void addressFileThatCannotBeCreatedKeepsTheProvider()
    {
        const ResolvedAddress resolved = resolveServerAddress("servidor1", "/nonexistent-folder/SetupRede.Ini");
        QCOMPARE(resolved.serverAddress, QString("servidor1"));
        QVERIFY(!resolved.fileError.isEmpty());
    }

    // The address is trimmed and put before the path with a colon; when nothing remains after
    // trimming, the path stands alone and means a local file. "REDE" gets no special treatment
    // here and becomes a prefix like any other address.
    void databaseName_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        QTest::newRow("local") << "" << "/z/ZELFBTESS12.FDB";
        QTest::newRow("blanks only") << "   " << "/z/ZELFBTESS12.FDB";
        QTest::newRow("server, blanks removed") << " 10.0.0.9 " << "10.0.0.9:/z/ZELFBTESS12.FDB";
        QTest::newRow("marker") << "REDE" << "REDE:/z/ZELFBTESS12.FDB";
    }

    void databaseName()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(databaseNameFor(address, "/z/ZELFBTESS12.FDB"), expected);
    }

    void failureWindowTexts_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("panel");
        QTest::newRow("address with blanks") << " 10.0.0.9 " << false;
        QTest::newRow("marker shows the instructions") << "REDE" << true;
    }

    void failureWindowTexts()
    {
        QFETCH(QString, address);
        QFETCH(bool, panel);
        TFormErro window(address);
        QCOMPARE(window.windowTitle(), QString(".: Problema da Conexão :."));
        // The label shows the address exactly as it was given, blanks included, whereas
        // databaseNameFor strips them.
        QVERIFY(labelTexts(window).contains("IP do servidor : " + address));
        QVERIFY(labelTexts(window).contains("Se for um terminal aborte e verifique as conexão /hub e tente novamente"));
        auto* instructions = window.findChild<QLabel*>("PanelRede");
        // The panel exists only for the marker address. Comparing the pointer with the expected
        // flag first means the text below is read only from a label that was found.
        QCOMPARE(instructions != nullptr, panel);
        if (panel)
            QVERIFY(instructions->text().startsWith("Para configurar a sua Rede\nNo menu superior, na tela principal do programa,  \n"));
    }

    void unreachableServerFallsBackToTheLocalFile_data()
    {
        QTest::addColumn<bool>("abort");
        QTest::newRow("Conectar") << false;
        QTest::newRow("Abortar") << true;
    }

    void unreachableServerFallsBackToTheLocalFile()
    {
        QFETCH(bool, abort);
        TestDatabase database;
        // At 11 characters this value is long enough to bring in SetupRede.Ini, which does not
        // exist yet; hence the file expected further down.
        setProvider(database.home(), "127.0.0.1/1"); // nothing listens on port 1
        Settings settings(database.home());
        ScriptedDialogs dialogs;
        QString shownAddress;
        dialogs.onWindow([&](QDialog& window) {
            // value(0) gives an empty string when no label matches, so a missing label shows up as
            // a failed comparison below and not as an out-of-range access.
            shownAddress = labelTexts(window).filter("IP do servidor").value(0);
            click(window, abort ? "BitBtnAbortar" : "BitBtnConectar");
        });
        TLOGON logon;
        StartupPrompts prompts(dialogs);
        QString serverAddress;
        const auto result = logon.DataModuleCreate(settings, prompts, serverAddress);
        // The address reported to the caller remains the server's, even when the connection
        // finally made is to the local file.
        QCOMPARE(serverAddress, QString("127.0.0.1/1"));
        QCOMPARE(shownAddress, QString("IP do servidor : 127.0.0.1/1"));
        QCOMPARE(readWholeFile(database.home() + "/SetupRede.Ini"), QString("127.0.0.1/1\r\n"));
        if (abort) {
            QCOMPARE(result, TLOGON::StartResult::Aborted);
            // Abortar must leave no connection at all, not even to the local file that is present
            // and could be opened.
            QVERIFY(!logon.Logon().isOpen());
        } else {
            QCOMPARE(result, TLOGON::StartResult::Connected);
            QCOMPARE(logon.Logon().databaseName(), database.path());
            // A query that returns its row shows that the local database really answers and is not
            // merely marked as open.
            QCOMPARE(logon.Logon().scalar("SELECT COUNT(*) FROM GERAID").toInt(), 1);
        }
    }

    // A new installation offers its first-start window; closing it ends the start without a connection.
    void missingLocalDatabaseOffersTheFirstStartAndClosingItEnds()
    {
        QTemporaryDir home;
        Settings settings(home.path());
        ScriptedDialogs dialogs;
        TLOGON logon;
        StartupPrompts prompts(dialogs);
        QString serverAddress;
        QCOMPARE(logon.DataModuleCreate(settings, prompts, serverAddress), TLOGON::StartResult::Aborted);
        QCOMPARE(dialogs.texts(ScriptedDialogs::Kind::Window), QStringList{"TFormNovaBase"});
        QVERIFY(dialogs.errors().isEmpty());
        // After the aborted start the TLOGON object still exists but has no connection, so opening
        // a dataset on it must throw.
        Dataset products(logon.Logon(), "PRODUTOS");
        QVERIFY_THROWS_EXCEPTION(ZelmarError, products.open());
    }

    void providerThatCannotBeLoadedLeavesTheLocalDatabase()
    {
        TestDatabase database;
        {
            // The inner block destroys the QSettings object, and so saves the file, before
            // Settings is built from the same folder.
            QSettings ini(database.home() + "/zelmar.ini", QSettings::IniFormat);
            ini.setValue("network/providerLibrary", database.home() + "/naoexiste.so");
        }
        Settings settings(database.home());
        ScriptedDialogs dialogs;
        TLOGON logon;
        StartupPrompts prompts(dialogs);
        QString serverAddress;
        QCOMPARE(logon.DataModuleCreate(settings, prompts, serverAddress), TLOGON::StartResult::Connected);
        // A library that fails to load costs one error message but does not stop the start: the
        // address stays empty, the local database is opened and no address file is written.
        QCOMPARE(dialogs.errors().size(), 1);
        QVERIFY(serverAddress.isEmpty());
        QCOMPARE(logon.Logon().databaseName(), database.path());
        QVERIFY(!QFile::exists(database.home() + "/SetupRede.Ini"));
    }

    void wrongPasswordAfterTheFailureWindowShowsTheDatabaseError()
    {
        TestDatabase database;
        // Two failures follow each other here. The unreachable server brings up the failure
        // window, and then the fallback fails as well because database/path names a file that does
        // not exist. The start therefore shows one window and one error, and the error must name
        // the local file.
        setProvider(database.home(), "127.0.0.1/1");
        {
            QSettings ini(database.home() + "/zelmar.ini", QSettings::IniFormat);
            ini.setValue("database/path", database.home() + "/naoexiste.fdb");
        }
        Settings settings(database.home());
        ScriptedDialogs dialogs;
        TLOGON logon;
        StartupPrompts prompts(dialogs);
        QString serverAddress;
        // Unconnected means that the database could not be opened; Aborted is the result when the
        // operator ends the start from a window.
        QCOMPARE(logon.DataModuleCreate(settings, prompts, serverAddress), TLOGON::StartResult::Unconnected);
        QCOMPARE(dialogs.count(ScriptedDialogs::Kind::Window), 1);
        QCOMPARE(dialogs.errors().size(), 1);
        QVERIFY2(dialogs.errors().first().contains("naoexiste.fdb"), qPrintable(dialogs.errors().first()));
    }

    void setupWindowWritesOneLineAndEndsTheApplication_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("address") << "192.168.0.10";
        QTest::newRow("empty") << "";
    }

    void setupWindowWritesOneLineAndEndsTheApplication()
    {
        QFETCH(QString, typed);
        QTemporaryDir home;
        Settings settings(home.path());
        ScriptedDialogs dialogs;
        TFormSetupRede window(settings, dialogs);
        window.show();
        auto* edit = box(window, "Edit1");
        // This home has neither a provider nor an address file, so there is nothing to propose.
        QCOMPARE(edit->text(), QString());
        edit->setText(typed);
        click(window, "BitBtn1");
        // The line ending is written even for an empty entry, which leaves a file holding just
        // "\r\n".
        QCOMPARE(readWholeFile(home.filePath("SetupRede.Ini")), typed + "\r\n");
        QCOMPARE(dialogs.messages(), QStringList({"** IP do Servidor Gravado com sucesso...\n"
                                                  "** O sistema precisa ser reiniciado para reconhecer o novo IP"}));
        QVERIFY(window.endApplication());
    }

    void setupWindowProposesTheFileAddressAndReturnWritesNothing()
    {
        QTemporaryDir home;
        setProvider(home.path(), "servidor1");
        // The file must exist before the window is built, because the box is already filled when
        // it is read below, before show(). The provider "servidor1" is long enough for the file to
        // be consulted, and the file's address wins with its leading blank kept.
        writeServerAddressFile(home.filePath("SetupRede.Ini"), " 10.0.0.9");
        Settings settings(home.path());
        ScriptedDialogs dialogs;
        TFormSetupRede window(settings, dialogs);
        QCOMPARE(boxText(window, "Edit1"), QString(" 10.0.0.9"));
        // Typing another address first shows that BitBtn2 discards what is in the box and does not
        // merely rewrite the same value.
        box(window, "Edit1")->setText("outro");
        window.show();
        click(window, "BitBtn2");
        QCOMPARE(readWholeFile(home.filePath("SetupRede.Ini")), QString(" 10.0.0.9\r\n"));
        QVERIFY(!window.endApplication());
    }

    void setupWindowThatCannotWriteShowsTheErrorAndStays()
    {
        TestApp app;
        // A folder in the file's place cannot be replaced by a file.
        QVERIFY(QDir().mkpath(app.settings.filePath("SetupRede.Ini")));
        TFormSetupRede window(app.settings, app.dialogs);
        window.show();
        box(window, "Edit1")->setText("192.168.0.10");
        click(window, "BitBtn1");
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY(app.dialogs.messages().isEmpty());
        // After a failed write the application must not end, and the window stays open with no
        // success message, so the operator can try again.
        QVERIFY(!window.endApplication());
        QVERIFY(window.isVisible());
    }

    void createDatabaseRefusesAnExistingFile()
    {
        TestDatabase database;
        // The content is taken before the call so that the last comparison can show the refused
        // creation changed no byte. Latin-1 carries each byte there and back unchanged.
        const QByteArray before = readWholeFile(database.path()).toLatin1();
        try {
            createDatabase(database.path(), Settings(database.home()));
            // Reached only if createDatabase returns without throwing; QFAIL then records the
            // failure and leaves the test.
            QFAIL("an existing database must not be overwritten");
        } catch (const ZelmarError& e) {
            QVERIFY(e.text().contains("já existe"));
        }
        QCOMPARE(readWholeFile(database.path()).toLatin1(), before);
    }

    void handlerErrorsReachTheDefaultErrorBox()
    {
        TestApp app;
        QDialog window;
        auto* button = new QPushButton("&Confirmar", &window);
        // The exception leaves a slot that does not catch it. Its text must still arrive in the
        // error box, and the window that raised it must stay open.
        QObject::connect(button, &QPushButton::clicked, [] { throw ZelmarError("Falhou"); });
        window.show();
        click(button);
        QCOMPARE(app.dialogs.errors(), QStringList({"Falhou"}));
        QVERIFY(window.isVisible());
    }

    void scriptSplitting()
    {
        // SET TERM changes the mark that ends a statement. While "^" is in force, the semicolon
        // inside the trigger body is ordinary text, so the trigger stays in one piece. The comment
        // and both SET TERM lines yield no statements, which leaves three, each without its
        // terminator.
        const QStringList statements = splitSqlScript(
            "-- comment\nCREATE TABLE A (X INTEGER);\n\nSET TERM ^ ;\nCREATE TRIGGER T FOR A BEFORE INSERT AS\n"
            "BEGIN\n  NEW.X = 1;\nEND^\nSET TERM ; ^\nINSERT INTO A VALUES (1);\n");
        QCOMPARE(statements.size(), 3);
        QCOMPARE(statements[0], QString("CREATE TABLE A (X INTEGER)"));
        QVERIFY(statements[1].startsWith("CREATE TRIGGER T") && statements[1].endsWith("END"));
        QVERIFY(statements[1].contains("NEW.X = 1;"));
        QCOMPARE(statements[2], QString("INSERT INTO A VALUES (1)"));
    }

    void createdDatabaseHoldsTheDeliveredRows()
    {
        TestApp app;
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM GERAID").toInt(), 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM EMPRESA").toInt(), 1);
        // In SQL, joining with a NULL gives NULL, so this one comparison also fails if either
        // column was left unset.
        QCOMPARE(app.scalar("SELECT MASTER || CODVEND FROM TESSINA WHERE NOME = 'TESSINA'").toString(), QString("S127"));
        const QString hash = app.scalar("SELECT SENHA FROM TESSINA").toString();
        QVERIFY(!hash.contains("5273"));
        // The stored value must not contain the plain password, and the check accepts the password
        // with blanks around it.
        QVERIFY(verifyPassword(hash, " 5273 "));
        QVERIFY(!verifyPassword(hash, "5274"));
        // The system flag filter leaves out the generators that Firebird creates for itself and
        // counts those made by the creation script.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0").toInt(), 16);
    }
};

ZELMAR_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
