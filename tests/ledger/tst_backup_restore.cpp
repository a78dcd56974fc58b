// Backups through gbak, restores beside the database and the check of a backup, on embedded databases.
#include "core/ZelmarError.h"
#include "data/BackupCheck.h"
#include "data/CounterCheck.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseRestore.h"
#include "data/PartialFile.h"
#include "ledger/LedgerBalance.h"
#include "support/FailureText.h"
#include "support/ShopDatabase.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Backups, restores and checks all take their password from here, read anew from the default
// settings at each call.
QString password() { return Settings().databasePassword(); }

// A shop database, closed so that gbak (another process) may open it.
struct ClosedShop {
    TestDatabase database;
    // The database member exists before this body runs, so its path is ready. The connection is
    // local to the constructor: a test that wants to look into the shop or change it opens its own
    // and closes it again before the next backup.
    ClosedShop()
    {
        Connection connection;
        openDatabase(connection, database.path());
        fillShop(connection);
        connection.close();
    }
};

// The name is fixed, so a second call with the same folder would meet the refusal of an existing
// file. The folder must outlive the use of the returned path, because QTemporaryDir deletes its
// contents when it goes.
QString backupOf(const ClosedShop& shop, const QTemporaryDir& folder)
{
    const QString file = folder.filePath(QStringLiteral("loja.fbk"));
    backupDatabase(shop.database.path(), password(), file);
    return file;
}

// Hidden files are listed too, so comparing the whole list also reveals a leftover under a dotted
// name. Subfolders are not listed.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

// Opens and closes the database around a single query, so that no connection is left to block a
// later backup or restore.
QVariant scalarOf(const QString& database, const QString& sql)
{
    Connection connection;
    openDatabase(connection, database);
    const QVariant value = connection.scalar(sql);
    connection.close();
    return value;
}

} // namespace

// Backups and restores work under a second name beside the target, ending in .parcial or
// .restaurando, until they are complete. That is why the tests of failures look at the folder or
// at that name as well as at the target. Calls expected to fail run inside failureOf, which gives
// their error text for comparison.
class BackupRestoreTest : public QObject {
    Q_OBJECT

private slots:
    // Takes a shop through backup and restore and then compares each product's stored counter
    // ESTGERAL with the balance computed from its ledger rows in the restored database.
    void restoredCountersEqualTheLedger()
    {
        ClosedShop shop;
        QTemporaryDir folder;
        QStringList progress;
        const QString file = folder.filePath(QStringLiteral("loja.fbk"));
        // The callback receives the tool's output line by line while the backup runs;
        // backupProgressText turns a line into the Portuguese text shown to the operator.
        backupDatabase(shop.database.path(), password(), file,
                       [&](const QString& line) { progress << backupProgressText(line); });
        QVERIFY(progress.contains(QStringLiteral("tabela ESTFIC")));
        // The finished backup is alone in the folder, so its partial file was renamed or removed.
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("loja.fbk")});

        const QString restored = folder.filePath(QStringLiteral("restaurada.fdb"));
        // The last field asks for replacement. It is false here and nothing stood at the target,
        // so no old database is kept aside.
        const RestoreResult result = restoreDatabase({file, restored, password(), false});
        QVERIFY(result.keptAside.isEmpty());
        Connection connection;
        openDatabase(connection, restored);
        QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ESTFIC")).toInt(), 6);
        for (const QString& code : shopProducts()) {
            const double counter = connection
                                       .scalar(QStringLiteral("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = :C"),
                                               {{QStringLiteral("C"), code}})
                                       .toDouble();
            QCOMPARE(counter, fullLedgerSums(connection, code).balance());
        }
        // The production check has to agree with the loop above, which compared the products one
        // by one.
        QVERIFY(countersOffLedger(connection).empty());
        connection.close();
        QVERIFY(!QFileInfo::exists(restored + QStringLiteral(".restaurando")));
    }

    // The check reads the counters as the ledger balance does, unset quantities and all.
    void counterCheckNamesWhatDiffersFromTheBalance()
    {
        TestShop app;
        Connection& connection = app.connection();
        fillShop(connection);
        // Of the three changes only this one is a real difference. The NULL counter of 000004 is
        // read as zero and equals its balance, and the ledger row with a NULL entry adds nothing
        // to 000003, so neither product may be reported.
        connection.execute(QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = 7 WHERE CODIGO = '000002'"));
        connection.execute(QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = NULL WHERE CODIGO = '000004'"));
        connection.execute(QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, ENTRADA) VALUES (900, '000003', NULL)"));
        const std::vector<CounterMismatch> mismatches = countersOffLedger(connection);
        QCOMPARE(mismatches.size(), std::size_t(1));
        QCOMPARE(mismatches[0].code, QStringLiteral("000002"));
        QCOMPARE(mismatches[0].counter, 7.0);
        QCOMPARE(mismatches[0].ledger, fullLedgerSums(connection, QStringLiteral("000002")).balance());
        QCOMPARE(mismatches[0].name, QStringLiteral("PRODUTO 2"));
    }

    void restoreRefusesAnExistingDatabase()
    {
        ClosedShop shop;
        QTemporaryDir folder;
        const QString file = backupOf(shop, folder);
        TestDatabase other;
        // Taken before the attempt, so that the comparison afterwards proves that not one byte of
        // the existing database changed.
        const QByteArray before = fileBytes(other.path());
        const QString text = failureOf([&] { restoreDatabase({file, other.path(), password(), false}); });
        // The message has to name the option that allows replacement as well as the reason for the
        // refusal.
        QVERIFY2(text.contains(QStringLiteral("já existe")) && text.contains(QLatin1String("--replace")),
                 qPrintable(text));
        QCOMPARE(fileBytes(other.path()), before);
        // The database is still the only file in its folder: the refusal left no half-restored
        // copy behind.
        QCOMPARE(filesIn(other.home()), QStringList{QFileInfo(other.path()).fileName()});
    }

    void replacingKeepsTheOldDatabaseAside()
    {
        ClosedShop shop;
        QTemporaryDir folder;
        const QString file = backupOf(shop, folder);
        TestDatabase other; // no products, one cost centre
        {
            Connection connection;
            openDatabase(connection, other.path());
            // This row marks the old database. After the swap it must be found in the file kept
            // aside and be missing from the restored one, which shows that the two were not mixed
            // up.
            connection.execute(QStringLiteral("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (1, 1, 'COZINHA')"));
            // Closed before the restore, because a database in use is not replaced.
            connection.close();
        }
        const RestoreResult result = restoreDatabase({file, other.path(), password(), true});
        QVERIFY(QFileInfo(result.keptAside)
                    .fileName()
                    .startsWith(QFileInfo(other.path()).fileName() + QStringLiteral(".anterior-")));
        QCOMPARE(scalarOf(result.keptAside, QStringLiteral("SELECT GENERO FROM GENERO")).toString(),
                 QStringLiteral("COZINHA"));
        QCOMPARE(scalarOf(other.path(), QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt(), 4);
        QCOMPARE(scalarOf(other.path(), QStringLiteral("SELECT COUNT(*) FROM GENERO")).toInt(), 0);
        // Exactly two files remain, the restored database and the old one, with no working copy
        // between them.
        QCOMPARE(filesIn(other.home()).size(), 2);
    }

    // Another program holds the database (embedded Firebird locks the file for its process).
    void replacingRefusesADatabaseInUse()
    {
        const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
        if (isql.isEmpty())
            QSKIP("isql-fb is not installed");
        ClosedShop shop;
        QTemporaryDir folder;
        const QString file = backupOf(shop, folder);
        TestDatabase other;
        QProcess holder;
        holder.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), other.path()});
        QVERIFY(holder.waitForStarted());
        // A started process has not necessarily opened the database yet. Only an answer to a query
        // proves that it holds the file, so the test asks for a word it can recognise in the
        // output.
        holder.write("SELECT 'ABERTO' FROM RDB$DATABASE;\n");
        // The wait has no time limit, but the loop also ends when isql exits, so a failed start of
        // the tool does not hang the test.
        while (!holder.readAllStandardOutput().contains("ABERTO") && holder.state() == QProcess::Running)
            holder.waitForReadyRead(-1);
        const QByteArray before = fileBytes(other.path());
        const QString text = failureOf([&] { restoreDatabase({file, other.path(), password(), true}); });
        // Compared while isql still holds the file, before its own shutdown could write to it.
        QCOMPARE(fileBytes(other.path()), before);
        // End of input makes isql quit and release the database.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(-1));
        QVERIFY2(text.contains(QStringLiteral("está em uso")), qPrintable(text));
        QCOMPARE(filesIn(other.home()), QStringList{QFileInfo(other.path()).fileName()});
    }

    // A text file under a backup's name must be recognised as no backup. The folder then holds
    // just that file, neither a target nor a working copy. A path with no file gets a message of
    // its own.
    void restoreOfWhatIsNoBackupLeavesNothing()
    {
        QTemporaryDir folder;
        const QString notBackup = folder.filePath(QStringLiteral("notas.fbk"));
        QFile text(notBackup);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("lista de compras\n");
        text.close();
        const QString target = folder.filePath(QStringLiteral("nova.fdb"));
        const QString message = failureOf([&] { restoreDatabase({notBackup, target, password(), false}); });
        QVERIFY2(message.contains(QStringLiteral("não é uma cópia de segurança")), qPrintable(message));
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("notas.fbk")});

        const QString missing = failureOf([&] {
            restoreDatabase({folder.filePath(QStringLiteral("nada.fbk")), target, password(), false});
        });
        QVERIFY2(missing.contains(QStringLiteral("não foi encontrada")), qPrintable(missing));
    }

    // An empty database column stands for the shop's own database, so the first two rows fail
    // because of the folder. The folder "." is the temporary folder itself, which is writable, so
    // the last two rows fail because of the database. The server row names a port where no server
    // is expected to answer.
    void backupFailuresLeaveNoFile_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing folder") << "nao-existe"
                                        << ""
                                        << "não existe";
        QTest::newRow("read-only folder") << "somente-leitura"
                                          << ""
                                          << "não pode ser gravada";
        QTest::newRow("server down") << "."
                                     << "127.0.0.1/1:/tmp/zelmar-ninguem.fdb"
                                     << "servidor Firebird não respondeu";
        QTest::newRow("no database") << "."
                                     << "/tmp/zelmar-nao-existe/banco.fdb"
                                     << "não terminou";
    }

    void backupFailuresLeaveNoFile()
    {
        QFETCH(QString, folderName);
        QFETCH(QString, database);
        QFETCH(QString, expected);
        ClosedShop shop;
        QTemporaryDir root;
        const QString folder = root.filePath(folderName);
        if (folderName == QLatin1String("somente-leitura")) {
            // Permission bits do not stop the superuser, so the expected failure would not happen.
            if (geteuid() == 0)
                QSKIP("the superuser writes into any folder");
            QVERIFY(QDir().mkdir(folder));
            // The owner may list and enter the folder but not create files in it. QTemporaryDir
            // can still remove it, since deleting an empty folder needs write permission on its
            // parent only.
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const QString file = QDir(folder).filePath(QStringLiteral("loja.fbk"));
        const QString source = database.isEmpty() ? shop.database.path() : database;
        const QString text = failureOf([&] { backupDatabase(source, password(), file); });
        QVERIFY2(text.contains(expected), qPrintable(text));
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".parcial")));
    }

    // gbak cannot write past a limit (as on a full disk): it stops half-way, and the half is not kept.
    void backupCutShortLeavesNoFile()
    {
        // Built before the limit is set, because the limit holds for this process too and would
        // stop the database from being written.
        ClosedShop shop;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("loja.fbk"));
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        // Only the soft limit is lowered. The hard limit keeps its value, so the process may raise
        // the soft one again afterwards without special rights.
        rlimit small = before;
        small.rlim_cur = 16 * 1024; // a backup of the shop takes more
        // By default this signal kills the process that passes the limit. Ignored, it lets the
        // write return an error instead, and a child process inherits both the ignored signal and
        // the limit.
        signal(SIGXFSZ, SIG_IGN);   // the tool is told by a failed write, as when the disk is full
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString text = failureOf([&] { backupDatabase(shop.database.path(), password(), file); });
        // Restored before the first check of the outcome: a failing check returns from the
        // function at once and would leave the limit in force for the tests that follow.
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, SIG_DFL);
        QVERIFY2(text.contains(QStringLiteral("gbak não terminou")), qPrintable(text));
        // Not even the partial file may remain after the tool has given up.
        QCOMPARE(filesIn(folder.path()), QStringList());
    }

    // Backing up twice to one name must fail the second time and leave the first backup byte for
    // byte as it was.
    void backupRefusesAnExistingFile()
    {
        ClosedShop shop;
        QTemporaryDir folder;
        const QString file = backupOf(shop, folder);
        const QByteArray before = fileBytes(file);
        const QString text = failureOf([&] { backupDatabase(shop.database.path(), password(), file); });
        QVERIFY2(text.contains(QStringLiteral("já existe")), qPrintable(text));
        QCOMPARE(fileBytes(file), before);
    }

    // A check has two parts, the validation of the restored database and the comparison of
    // counters with the ledger. A sound backup has nothing to report in either.
    void checkOfASoundBackup()
    {
        ClosedShop shop;
        QTemporaryDir folder;
        const BackupCheck check = checkBackup(backupOf(shop, folder), password());
        QVERIFY(check.validationProblems.isEmpty());
        QVERIFY(check.counters.empty());
        QVERIFY(check.isSound());
    }

    void checkSaysWhichCountersDiffer()
    {
        ClosedShop shop;
        {
            Connection connection;
            openDatabase(connection, shop.database.path());
            // Moves the counter without a ledger row to match. The ledger still gives 12 - 4.5 =
            // 7.5 while the counter says 11.5.
            connection.execute(QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = ESTGERAL + 4 WHERE CODIGO = '000003'"));
            connection.close();
        }
        QTemporaryDir folder;
        const BackupCheck check = checkBackup(backupOf(shop, folder), password());
        QVERIFY(!check.isSound());
        // The database itself is valid, so the counter difference alone is enough to make the
        // backup unsound.
        QVERIFY(check.validationProblems.isEmpty());
        QCOMPARE(check.counters.size(), std::size_t(1));
        QCOMPARE(check.counters[0].code, QStringLiteral("000003"));
        QCOMPARE(check.counters[0].ledger, 12.0 - 4.5);
        QCOMPARE(check.counters[0].counter, 12.0 - 4.5 + 4.0);
    }

    // Two backups started in one second never get one name: each claims its name by creating the partial file.
    void datedNamesNeverCollide()
    {
        QTemporaryDir home;
        // Settings built on a temporary home keep the claimed names out of the real backups
        // folder.
        const Settings settings(home.path());
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("backups")));
        const QDateTime when(QDate(2026, 12, 18), QTime(14, 56, 20));
        // Both claims stay in scope, so the first still occupies its name when the second is made
        // for the same moment. The time 14:56:20 appears as 145620, and the second name gets the
        // suffix -2.
        const auto first = claimDatedBackup(settings, when);
        QCOMPARE(first->target(), home.filePath(QStringLiteral("backups/ZELFBTESS12-2026-12-18-145620.fbk")));
        const auto second = claimDatedBackup(settings, when);
        QCOMPARE(second->target(), home.filePath(QStringLiteral("backups/ZELFBTESS12-2026-12-18-145620-2.fbk")));
        // Here a finished backup occupies the name -3 and no partial file exists for it. The next
        // claim must pass over it as well and take -4, so both kinds of file count as taken.
        QFile finished(home.filePath(QStringLiteral("backups/ZELFBTESS12-2026-12-18-145620-3.fbk")));
        QVERIFY(finished.open(QIODevice::WriteOnly));
        finished.close();
        QCOMPARE(claimDatedBackup(settings, when)->target(),
                 home.filePath(QStringLiteral("backups/ZELFBTESS12-2026-12-18-145620-4.fbk")));
    }

    // A backup holds every row and the operators' password hashes: only its owner reads it.
    void backupIsReadableByItsOwnerOnly()
    {
        ClosedShop shop;
        QTemporaryDir folder;
        const QString file = backupOf(shop, folder);
        // Qt reports the rights of the current user beside those of the owner, so the user bits
        // are masked out first. What is left must be exactly read and write for the owner; a
        // single group, other or execute bit would fail the comparison.
        QCOMPARE(QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Another backup is writing the same file: this one neither takes it over nor removes it.
    void backupRefusesAFileAnotherRunIsWriting()
    {
        ClosedShop shop;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("loja.fbk"));
        // This object holds the claim on the partial file for the whole test, as a running backup
        // would. That distinguishes the case from a leftover, where the file lies there but nobody
        // holds it.
        PartialFile other(file, QStringLiteral(".parcial"));
        QFile partial(other.path());
        QVERIFY(partial.open(QIODevice::WriteOnly));
        partial.write("copia de outro processo");
        partial.close();
        const QString text = failureOf([&] { backupDatabase(shop.database.path(), password(), file); });
        QVERIFY2(text.contains(QStringLiteral("está sendo gravado agora por outro programa")), qPrintable(text));
        // The foreign contents are intact, so the refused run neither truncated nor deleted the
        // file.
        QCOMPARE(fileBytes(other.path()), QByteArray("copia de outro processo"));
        QVERIFY(!QFileInfo::exists(file));
    }

    // A backup or restore that was killed left its partial file: the next run says so, removes it and finishes.
    void leftoverOfAKilledRunIsRemovedAndSaid_data()
    {
        QTest::addColumn<bool>("restoring");
        QTest::newRow("backup") << false;
        QTest::newRow("restore") << true;
    }

    // One body serves both directions. It plants a half-written file under the working name with a
    // plain QFile, so that no run holds it, and expects the operation to remove it, report its
    // path and still succeed.
    void leftoverOfAKilledRunIsRemovedAndSaid()
    {
        QFETCH(bool, restoring);
        ClosedShop shop;
        QTemporaryDir folder;
        // Only a restore needs a backup to start from; in the other direction the backup is what
        // gets made.
        const QString backup = restoring ? backupOf(shop, folder) : QString();
        const QString target =
            folder.filePath(restoring ? QStringLiteral("restaurada.fdb") : QStringLiteral("nova.fbk"));
        const QString leftover = target + (restoring ? QStringLiteral(".restaurando") : QStringLiteral(".parcial"));
        QFile half(leftover);
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write("metade de uma copia");
        half.close();
        // A restore reports the removed file in its result structure, while a backup returns the
        // path directly.
        const QString removed = restoring ? restoreDatabase({backup, target, password(), false}).leftoverRemoved
                                          : backupDatabase(shop.database.path(), password(), target);
        QCOMPARE(removed, leftover);
        QVERIFY(!QFileInfo::exists(leftover));
        // A new backup is proved by restoring it into a further database, so both directions end
        // with a database whose four products can be counted.
        const QString database = restoring ? target : folder.filePath(QStringLiteral("conferida.fdb"));
        if (!restoring)
            restoreDatabase({target, database, password(), false});
        QCOMPARE(scalarOf(database, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toInt(), 4);
    }

    // A backup file that ends early (copied half-way, cut off) is said to be incomplete, not a full disk.
    void truncatedBackupIsSaidIncomplete()
    {
        ClosedShop shop;
        QTemporaryDir folder;
        const QByteArray whole = fileBytes(backupOf(shop, folder));
        const QString cut = folder.filePath(QStringLiteral("cortada.fbk"));
        QFile file(cut);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Half of the bytes keep the beginning of the file, so it is still recognised as a backup
        // and fails only where the data stops. The text file in the earlier test is refused for
        // another reason and with another message.
        file.write(whole.left(whole.size() / 2));
        file.close();
        const QString target = folder.filePath(QStringLiteral("restaurada.fdb"));
        const QString text = failureOf([&] { restoreDatabase({cut, target, password(), false}); });
        QVERIFY2(text.contains(QStringLiteral("A cópia de segurança está incompleta")), qPrintable(text));
        // A wrong hint about the disk would send the operator after the wrong cause, so its
        // absence is checked too.
        QVERIFY2(!text.contains(QStringLiteral("disco está cheio")), qPrintable(text));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".restaurando")));
    }
};

// The test class is declared in this source file and uses Q_OBJECT, so its generated moc code has
// to be included after the class definition.
ZELMAR_TEST_MAIN(BackupRestoreTest)
#include "tst_backup_restore.moc"
