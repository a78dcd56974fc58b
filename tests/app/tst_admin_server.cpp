// The installation tool with a database on a Firebird server, as a shop with several workstations runs it:
// creating the database, joining workstations, a second database, backups from a workstation. Each
// workstation is an installation folder of its own; the application's side runs in child processes.
// Runs through the private Firebird server ./test starts (ZELMAR_TEST_SERVER).
#include "app/StartupPrompts.h"
#include "core/Settings.h"
#include "data/Connection.h"
#include "data/UnitLogon.h"
#include "data/WorkstationUser.h"
#include "ledger/StockPosting.h"
#include "support/AdminTool.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::test;

namespace {

const char* const workstationVariable = "ZELMAR_WORKSTATION"; // "<stop file>" or "" in a child process
const int postingsEach = 40;

QProcessEnvironment administrator(const QString& password = Settings().databasePassword())
{
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("ISC_PASSWORD"), password);
    return variables;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A shop's server database and the installation folders of its workstations. The file's name is new on every
// run, since the server keeps the users it was given (and each database gets one after its file's name).
struct ServerShop {
    QTemporaryDir root;
    QString server = testServer();
    QString stem = QStringLiteral("loja") + newDatabasePassword().left(8).toLower();

    QString path(const QString& name = {}) const { return root.filePath(name.isEmpty() ? stem + ".fdb" : name); }
    QString database(const QString& name = {}) const { return server + ':' + path(name); }
    QString home(const QString& workstation) const
    {
        QDir(root.path()).mkpath(workstation);
        return root.filePath(workstation);
    }
    ToolRun create(const QString& workstation, const QStringList& more = {}, const QString& name = {}) const
    {
        return admin(home(workstation), QStringList{"create", database(name)} + more, {}, administrator());
    }
    // The password `create` wrote for the workstations into the first workstation's zelmar.ini.
    QString passwordOf(const QString& workstation) const { return Settings(home(workstation)).databasePassword(); }
    ToolRun join(const QString& workstation, const QString& password, const QStringList& more = {},
                 const QString& name = {}) const
    {
        return admin(home(workstation), QStringList{"join", database(name)} + more, password.toUtf8() + '\n');
    }
};

// Connects as an installation does: the user, password and path of zelmar.ini, on the server SetupRede.Ini names.
bool connects(const QString& home, QString* error = nullptr)
{
    const Settings settings(home);
    Connection connection;
    connection.setDatabaseName(testServer() + ':' + settings.databasePath());
    connection.setUserName(settings.databaseUser());
    connection.setPassword(settings.databasePassword());
    return connection.tryOpen(error);
}

QProcess* startWorkstation(QObject* parent, const QString& home, const QString& stopFile = {})
{
    auto* process = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZELMAR_HOME"), home);
    environment.insert(workstationVariable, stopFile.isEmpty() ? QStringLiteral("-") : stopFile);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->start(QCoreApplication::applicationFilePath(), {"workAsWorkstation"});
    return process;
}

bool finishedWell(QProcess* process, QByteArray* output)
{
    const bool finished = process->waitForFinished(300000);
    *output = process->readAll();
    return finished && process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

void addProduct(const ServerShop& shop)
{
    Connection owner;
    owner.setDatabaseName(shop.database());
    owner.setPassword(Settings().databasePassword());
    owner.open();
    owner.execute("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO, CUSTO) "
                  "VALUES (GEN_ID(PRODUTO, 1), '000001', 'PARAFUSO', 0, 0, 1)");
}

int ledgerRows(const ServerShop& shop)
{
    Connection owner;
    owner.setDatabaseName(shop.database());
    owner.setPassword(Settings().databasePassword());
    owner.open();
    return owner.scalar("SELECT COUNT(*) FROM ESTFIC").toInt();
}

} // namespace

class AdminServerTest : public QObject {
    Q_OBJECT

private slots:
    // The first workstation creates the database, the second joins it in one step; both start on the server
    // as the workstation user and post to one product.
    void aJoinedWorkstationWorksOnTheServer()
    {
        SKIP_WITHOUT_TEST_SERVER();
        ServerShop shop;
        const ToolRun created = shop.create("first");
        QVERIFY2(created.status == 0, qPrintable(created.err));
        QVERIFY2(created.out.contains("zelmar-admin join " + shop.database()), qPrintable(created.out));
        addProduct(shop);

        const ToolRun refused = shop.join("refused", "errada");
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.err.contains("recusou"), qPrintable(refused.err));
        QVERIFY(!QFileInfo::exists(shop.home("refused") + "/zelmar.ini"));

        const ToolRun joined = shop.join("second", shop.passwordOf("first"));
        QVERIFY2(joined.status == 0, qPrintable(joined.err));
        QVERIFY2(!joined.out.contains(shop.passwordOf("first")) && !joined.err.contains(shop.passwordOf("first")),
                 "the password is never shown");
        for (const char* workstation : {"first", "second"}) {
            const ToolRun path = admin(shop.home(workstation), {"path"});
            QCOMPARE(path.out.trimmed(), shop.database());
            // No local database is made in the server's place.
            const ToolRun create = admin(shop.home(workstation), {"create"});
            QCOMPARE(create.status, 1);
            QVERIFY2(create.err.contains("trabalha no banco do servidor"), qPrintable(create.err));
        }

        QList<QProcess*> workstations{startWorkstation(this, shop.home("first")),
                                      startWorkstation(this, shop.home("second"))};
        for (QProcess* process : workstations) {
            QByteArray output;
            QVERIFY2(finishedWell(process, &output), output.constData());
        }
        QCOMPARE(ledgerRows(shop), 2 * postingsEach);
    }

    // zelmar.ini copied alone names the workstation user and a path, but no server: nothing local is made.
    void aWorkstationWithoutItsServerMakesNoLocalDatabase()
    {
        ServerShop shop;
        const QString home = shop.home("copied");
        const QString path = shop.path();
        Settings(home).store({{"database/path", path}, {"database/user", "ZELMAR_LOJA"}, {"database/password", "x"}});
        const ToolRun run = admin(home, {"create"});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("zelmar-admin join"), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(path));
    }

    // Two databases on one server: each has its own workstation user, and the second never changes the
    // password of the first's.
    void twoDatabasesKeepTheirOwnWorkstations()
    {
        SKIP_WITHOUT_TEST_SERVER();
        ServerShop shop;
        QVERIFY(QDir(shop.root.path()).mkdir("outra"));
        const QString sameName = "outra/" + shop.stem + ".fdb"; // the same file name in another folder
        QCOMPARE(shop.create("first").status, 0);
        QCOMPARE(shop.join("second", shop.passwordOf("first")).status, 0);

        const ToolRun taken = shop.create("other", {}, sameName);
        QCOMPARE(taken.status, 1);
        QVERIFY2(taken.err.contains("--user"), qPrintable(taken.err));
        QVERIFY(!QFileInfo::exists(shop.path(sameName)));

        const ToolRun other = shop.create("other", {"--user", "ESTACAO_" + shop.stem}, sameName);
        QVERIFY2(other.status == 0, qPrintable(other.err));
        QCOMPARE(Settings(shop.home("other")).databaseUser(), ("ESTACAO_" + shop.stem).toUpper());
        QCOMPARE(
            shop.join("other-second", shop.passwordOf("other"), {"--user", "ESTACAO_" + shop.stem}, sameName).status,
            0);
        for (const char* workstation : {"first", "second", "other", "other-second"}) {
            QString error;
            QVERIFY2(connects(shop.home(workstation), &error), qPrintable(QString(workstation) + ": " + error));
        }
        // The user of one database has no access to the other.
        const ToolRun crossed = shop.join("crossed", shop.passwordOf("first"),
                                          {"--user", Settings(shop.home("first")).databaseUser()}, sameName);
        QCOMPARE(crossed.status, 1);
        QVERIFY2(crossed.err.contains("não tem acesso"), qPrintable(crossed.err));
    }

    void theAdministratorIsNoWorkstationUser_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("capitals") << "SYSDBA";
        QTest::newRow("small letters") << "sysdba";
        QTest::newRow("mixed") << "SysDba";
    }

    // Refused before the administrator's password is asked and before anything is made on the server.
    void theAdministratorIsNoWorkstationUser()
    {
        SKIP_WITHOUT_TEST_SERVER();
        QFETCH(QString, name);
        ServerShop shop;
        const ToolRun run = admin(shop.home("first"), {"create", shop.database(), "--user", name});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("não pode ser o administrador do servidor (SYSDBA)"), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(shop.path()));
        QVERIFY(!QFileInfo::exists(shop.home("first") + "/zelmar.ini"));
    }

    // A workstation backs the server database up with the administrator's password while another posts;
    // its own settings are left as they were, and a wrong administrator's password is named as such.
    void backupFromAWorkstationWhileAnotherPosts()
    {
        SKIP_WITHOUT_TEST_SERVER();
        ServerShop shop;
        QCOMPARE(shop.create("first").status, 0);
        QCOMPARE(shop.join("second", shop.passwordOf("first")).status, 0);
        addProduct(shop);
        const QByteArray settingsBefore = fileBytes(shop.home("second") + "/zelmar.ini");

        const ToolRun wrong = admin(shop.home("second"), {"backup"}, {}, administrator("errada"));
        QCOMPARE(wrong.status, 1);
        QVERIFY2(wrong.err.contains("senha do administrador (SYSDBA) do servidor Firebird está errada"),
                 qPrintable(wrong.err));
        QVERIFY2(!wrong.err.contains("Corrija \"database/password\""), qPrintable(wrong.err));

        const QString stopFile = shop.root.filePath("parar");
        QProcess* poster = startWorkstation(this, shop.home("first"), stopFile);
        QVERIFY(QTest::qWaitFor([&] { return ledgerRows(shop) > 20 || poster->state() != QProcess::Running; }, 120000));
        const ToolRun backup = admin(shop.home("second"), {"backup"}, {}, administrator());
        QFile stop(stopFile);
        QVERIFY(stop.open(QIODevice::WriteOnly));
        stop.close();
        QByteArray output;
        QVERIFY2(finishedWell(poster, &output), output.constData());
        QVERIFY2(backup.status == 0, qPrintable(backup.err));
        const QString prefix = "Cópia de segurança gravada: ";
        const QString file = backup.out.mid(backup.out.indexOf(prefix) + prefix.size()).section('\n', 0, 0).trimmed();
        QVERIFY2(QFileInfo(file).isFile(), qPrintable(backup.out));

        const ToolRun verify = admin(shop.home("second"), {"verify", file});
        QVERIFY2(verify.status == 0 && verify.out.contains("A cópia está íntegra"),
                 qPrintable(verify.out + verify.err));
        const QString restored = shop.database(shop.stem + "-restaurada.fdb");
        const ToolRun restore = admin(shop.home("second"), {"restore", file, restored}, {}, administrator());
        QVERIFY2(restore.status == 0, qPrintable(restore.err));
        QCOMPARE(fileBytes(shop.home("second") + "/zelmar.ini"), settingsBefore);
        QString error;
        QVERIFY2(connects(shop.home("second"), &error), qPrintable(error));
    }

    // Two backups into one file at once: one writes it, the other says why it did not; the file is whole.
    void twoBackupsIntoOneFile()
    {
        SKIP_WITHOUT_TEST_SERVER();
        ServerShop shop;
        QCOMPARE(shop.create("first").status, 0);
        const QString file = shop.root.filePath("loja.fbk");
        QList<QProcess*> backups;
        for (int i = 0; i < 2; ++i) {
            auto* process = new QProcess(this);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("ZELMAR_HOME", shop.home("first"));
            environment.insert("ISC_PASSWORD", Settings().databasePassword());
            process->setProcessEnvironment(environment);
            process->start(QStringLiteral(ZELMAR_ADMIN_TOOL), {"backup", file});
            backups << process;
        }
        QStringList said;
        int succeeded = 0;
        for (QProcess* process : backups) {
            QVERIFY(process->waitForFinished(300000));
            said << QString::fromUtf8(process->readAllStandardError());
            succeeded += process->exitCode() == 0 ? 1 : 0;
        }
        QVERIFY2(succeeded == 1, qPrintable(said.join('\n')));
        QVERIFY2(said.join('\n').contains("já existe") || said.join('\n').contains("sendo gravado agora"),
                 qPrintable(said.join('\n')));
        QVERIFY(!QFileInfo::exists(file + ".parcial"));
        const ToolRun verify = admin(shop.home("first"), {"verify", file});
        QVERIFY2(verify.status == 0, qPrintable(verify.out + verify.err));
    }

    // The child side: start-up's connection module as the application runs it, then postings to one product
    // (a fixed number, or until the stop file appears).
    void workAsWorkstation()
    {
        const QString job = qEnvironmentVariable(workstationVariable);
        if (job.isEmpty())
            QSKIP("runs only as a child process of the tests above");
        const Settings settings;
        ScriptedDialogs dialogs;
        TLOGON logon;
        QString serverAddress;
        StartupPrompts prompts(dialogs);
        QCOMPARE(logon.DataModuleCreate(settings, prompts, serverAddress), TLOGON::StartResult::Connected);
        QVERIFY2(dialogs.shown.empty(), "no failure window, no error");
        Connection& connection = logon.Logon();
        QCOMPARE(connection.databaseName(), testServer() + ':' + settings.databasePath());
        QCOMPARE(connection.scalar("SELECT TRIM(CURRENT_USER) FROM RDB$DATABASE").toString(), settings.databaseUser());
        QCOMPARE(connection.scalar("SELECT COUNT(*) FROM TESSINA").toInt(), 1);
        StockPosting posting(connection);
        const bool untilStopped = job != "-";
        for (int i = 0; untilStopped ? !QFileInfo::exists(job) : i < postingsEach; ++i) {
            PostingRequest request;
            request.productCode = "000001";
            request.date = QDate::currentDate();
            request.history = QString("MOVIMENTO %1").arg(i);
            request.quantity = 1;
            request.unitCost = 1;
            posting.post(request);
        }
    }
};

ZELMAR_TEST_MAIN(AdminServerTest)
#include "tst_admin_server.moc"
