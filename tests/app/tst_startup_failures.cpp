/*
 * Starts the program against local databases that cannot be opened and checks the whole
 * explanation shown to the operator. Most tests prepare a home folder, write zelmar.ini, let
 * startAndGetTheError run TLOGON::DataModuleCreate and hand the message to checkText. The password
 * test passes a server's refusal straight to openFailureText, since no server is running. The
 * read-only and second-copy tests need a second process, one to give up root's rights and one to
 * hold the database file.
 */
#include "app/StartupPrompts.h"
#include "core/Settings.h"
#include "data/OpenFailure.h"
#include "data/UnitLogon.h"
#include "support/EventLimit.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

using namespace zelmar;
using namespace zelmar::test;

namespace {
// The key is saved when the QSettings object is destroyed on return, so these calls come before
// startAndGetTheError builds its Settings from the same file.
void setInstallation(const QString& home, const QString& key, const QString& value)
{
    QSettings ini(home + "/zelmar.ini", QSettings::IniFormat);
    ini.setValue(key, value);
}

const QString readOnlyAdvice = "O usuário deste computador não tem permissão para gravar no arquivo da base de dados "
                               "(ele está só para leitura).\nPeça a quem cuida do computador que dê a este usuário "
                               "permissão de leitura e gravação no arquivo e na sua pasta, e abra o programa de novo.";

// The unprivileged user a root run checks the read-only file as.
constexpr uid_t nobody = 65534;

// Only the first literal has its %1 replaced by the path. The second "%1" is appended afterwards
// and stays in the result, marking where the database's own message belongs; checkText cuts the
// text there.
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
        // Any other outcome comes back as a description such as "started 0 with 2 errors". It
        // cannot match the expected text, so the caller's check fails and prints what happened.
        if (result != TLOGON::StartResult::Unconnected || dialogs.errors().size() != 1)
            return QString("started %1 with %2 errors").arg(int(result)).arg(dialogs.errors().size());
        return dialogs.errors().first();
    }

    // Compares the fixed wording exactly and the database's message loosely. The expected text is
    // cut at its "%1" mark: shown must start with the first part and end with the second, and
    // whatever lies between is the engine's message, which need only contain dbWords in any letter
    // case, since its full wording belongs to the engine.
    static void checkText(const QString& shown, const QString& path, const QString& advice, const QString& dbWords)
    {
        const QString before = failureText(path, advice).section("%1", 0, 0);
        const QString after = failureText(path, advice).section("%1", 1);
        QVERIFY2(shown.startsWith(before), qPrintable(shown));
        QVERIFY2(shown.endsWith(after), qPrintable(shown));
        const QString databaseMessage = shown.mid(before.size(), shown.size() - before.size() - after.size());
        QVERIFY2(databaseMessage.contains(dbWords, Qt::CaseInsensitive), qPrintable(databaseMessage));
    }

    // Works from the home folder alone and reads the database path from its settings, so the same
    // check serves this process and the child process, which is told only the folder.
    static void checkReadOnly(const QString& home)
    {
        const QString path = Settings(home).databasePath();
        checkText(startAndGetTheError(home), path, readOnlyAdvice, "no permission for read-write access");
    }

private slots:
    // zelmar.ini copied from a workstation of a server, without the server's address: no local database is made
    // or opened in the server's place, and the operator is told how to join the server.
    void workstationWithoutItsServer()
    {
        QTemporaryDir home;
        // The file is never created, and the last check makes sure that the start did not create
        // it either. An empty home offers the first-start window; with this path and user set, the
        // start must end with an explanation instead.
        const QString path = home.filePath("loja.fdb");
        setInstallation(home.path(), "database/path", path);
        setInstallation(home.path(), "database/user", "ZELMAR_LOJA");
        setInstallation(home.path(), "database/password", "qualquer");
        const QString shown = startAndGetTheError(home.path());
        QVERIFY2(shown.contains("usuário ZELMAR_LOJA") && shown.contains("zelmar-admin join servidor:caminho"),
                 qPrintable(shown));
        QVERIFY(!QFile::exists(path));
    }

    // A file the user may read but not write. Root writes any file whatever its permissions, so under root the
    // check runs again, in this test program started as the unprivileged user "nobody".
    void readOnlyFile()
    {
        // Set only in the child process started further down. The child checks the folder its
        // parent prepared and returns before creating a database of its own.
        const QByteArray given = qgetenv("ZELMAR_TEST_READ_ONLY_HOME");
        if (!given.isEmpty()) {
            checkReadOnly(QString::fromLocal8Bit(given));
            return;
        }
        TestDatabase database;
        const auto readable = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(database.path(), readable));
        if (geteuid() != 0) {
            checkReadOnly(database.home());
            return;
        }
        // A folder needs its execute bits before files inside it can be reached. Write permission
        // is left out, so the unprivileged user can change neither the file nor its folder.
        const auto open = readable | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(database.home(), open));
        // The embedded engine's lock files go where that user may write.
        QTemporaryDir locks;
        QVERIFY(QFile::setPermissions(locks.path(), open | QFileDevice::WriteOwner | QFileDevice::WriteGroup
                                                        | QFileDevice::WriteOther));
        // The child would otherwise inherit root's HOME and runtime folder. Both are replaced or
        // removed, so that what the engine writes goes to the folder opened to everyone above.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ZELMAR_TEST_READ_ONLY_HOME", database.home());
        environment.insert("FIREBIRD_LOCK", locks.path());
        environment.insert("HOME", locks.path());
        environment.remove("XDG_RUNTIME_DIR");
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Runs in the child between fork and exec. The group is changed first because a process
        // that has given up root may no longer change it. _exit ends the child without running the
        // cleanup copied from the parent, and its code 125 fails the exit code check below.
        child.setChildProcessModifier([] {
            if (setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(125);
        });
        // Qt Test takes function names as arguments, so the child runs this one function and not
        // the whole class.
        child.start(QCoreApplication::applicationFilePath(), {"readOnlyFile"});
        QVERIFY(child.waitForFinished(-1));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        // Exit code 0 alone would also come from a skipped test; the PASS line shows that the
        // check ran to its end as the other user.
        QVERIFY2(output.contains("PASS   : StartupFailuresTest::readOnlyFile()"), qPrintable(output));
    }

    void missingFile()
    {
        TestDatabase database;
        // The home holds a good database as well, but the configured path names another file. The
        // start must report that file and not quietly open the one that is there.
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
        // The file exists and can be read, so the failure must come from its content and not from
        // a missing file or a permission.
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
        // The refusal is given both as the engine's message and as the words to look for, so it
        // must appear whole between the path and the advice.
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
        QVERIFY2(holder.waitForStarted(int(kEventLimit.count())), qPrintable(holder.errorString()));
        // isql can answer only once it is attached to the file, so the word in its output proves
        // that the file is held. Starting the program before that would be a race. The input
        // channel stays open, which keeps isql connected during the check.
        holder.write("SELECT 'PRONTO' FROM RDB$DATABASE;\n");
        QByteArray said;
        while (!said.contains("PRONTO")) {
            // Each wait is bounded, and the output is gathered across reads because the word may
            // arrive in pieces.
            QVERIFY2(holder.waitForReadyRead(int(kEventLimit.count())), said.constData());
            said += holder.readAllStandardOutput();
        }
        checkText(startAndGetTheError(database.home()), database.path(),
                  "Outra cópia do programa já está usando esta base de dados neste computador.\nFeche a outra cópia "
                  "e abra o programa de novo.",
                  database.path());
        // End of input makes isql finish by itself. Waiting for it releases the file before the
        // database fixture is torn down.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(int(kEventLimit.count())));
    }
};

ZELMAR_TEST_MAIN(StartupFailuresTest)
#include "tst_startup_failures.moc"
