#include "app/StartupPrompts.h"
#include "core/Settings.h"
#include "data/OpenFailure.h"
#include "data/UnitLogon.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

using namespace zelmar;
using namespace zelmar::test;

namespace {
void setInstallation(const QString& home, const QString& key, const QString& value)
{
    QSettings ini(home + "/zelmar.ini", QSettings::IniFormat);
    ini.setValue(key, value);
}

QString failureText(const QString& path, const QString& advice)
{
    return QString("Não foi possível abrir a base de dados\n%1\n\nMensagem da base de dados:\n").arg(path) + "%1\n\n"
           + advice;
}
} // namespace

// A local database that cannot be opened is explained at start-up, and no login follows.
class StartupFailuresTest : public QObject {
    Q_OBJECT

private:
    // Starts with the installation as it is and gives the one error shown.
    static QString startAndGetTheError(const QString& home)
    {
        Settings settings(home);
        ScriptedDialogs dialogs;
        TLOGON logon;
        StartupPrompts prompts(dialogs);
        QString serverAddress;
        const TLOGON::StartResult result = logon.DataModuleCreate(settings, prompts, serverAddress);
        if (result != TLOGON::StartResult::Unconnected || dialogs.errors().size() != 1)
            return QString("started %1 with %2 errors").arg(int(result)).arg(dialogs.errors().size());
        return dialogs.errors().first();
    }

    static void checkText(const QString& shown, const QString& path, const QString& advice, const QString& dbWords)
    {
        const QString before = failureText(path, advice).section("%1", 0, 0);
        const QString after = failureText(path, advice).section("%1", 1);
        QVERIFY2(shown.startsWith(before), qPrintable(shown));
        QVERIFY2(shown.endsWith(after), qPrintable(shown));
        const QString databaseMessage = shown.mid(before.size(), shown.size() - before.size() - after.size());
        QVERIFY2(databaseMessage.contains(dbWords, Qt::CaseInsensitive), qPrintable(databaseMessage));
    }

private slots:
    void missingFile()
    {
        TestDatabase database;
        const QString path = database.home() + "/naoexiste.fdb";
        setInstallation(database.home(), "database/path", path);
        checkText(startAndGetTheError(database.home()), path,
                  "O arquivo da base de dados não foi encontrado.\nVerifique a pasta da instalação (ZELMAR_HOME) ou "
                  "crie uma base nova com \"zelmar-admin create\".",
                  "naoexiste.fdb");
    }

    void damagedFile()
    {
        TestDatabase database;
        const QString path = database.home() + "/danificada.fdb";
        QFile garbage(path);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(16384, 'x'));
        garbage.close();
        setInstallation(database.home(), "database/path", path);
        checkText(startAndGetTheError(database.home()), path,
                  "O arquivo não é uma base de dados válida ou está danificado.\nRestaure a última cópia de segurança "
                  "da base de dados.",
                  "danificada.fdb");
    }

    // The embedded engine does not check passwords, a server does: its refusal as the server words it.
    void wrongPassword()
    {
        const QString refusal = "Your user name and password are not defined. Ask your database administrator to "
                                "set up a Firebird login.";
        checkText(openFailureText("servidor:/dados/ZELFBTESS12.FDB", refusal), "servidor:/dados/ZELFBTESS12.FDB",
                  "A senha da base de dados está errada.\nCorrija \"database/password\" no arquivo zelmar.ini da "
                  "instalação.",
                  refusal);
    }

    // Another program holds the embedded file: here the database's own command-line tool, kept connected.
    void secondCopyOnTheSameFile()
    {
        const QString isql = QStandardPaths::findExecutable("isql-fb");
        if (isql.isEmpty())
            QSKIP("no isql-fb to hold the database file");
        TestDatabase database;
        QProcess holder;
        holder.start(isql, {"-user", "SYSDBA", "-password", Settings(database.home()).databasePassword(), "-q",
                            database.path()});
        QVERIFY(holder.waitForStarted());
        holder.write("SELECT 'PRONTO' FROM RDB$DATABASE;\n");
        while (!holder.readAllStandardOutput().contains("PRONTO"))
            QVERIFY(holder.waitForReadyRead());
        checkText(startAndGetTheError(database.home()), database.path(),
                  "Outra cópia do programa já está usando esta base de dados neste computador.\nFeche a outra cópia "
                  "e abra o programa de novo.",
                  database.path());
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
    }
};

ZELMAR_TEST_MAIN(StartupFailuresTest)
#include "tst_startup_failures.moc"
