// A backup taken through the Firebird server while another process posts stock movements.
// ./test starts a private server and names it in ZELMAR_TEST_SERVER ("127.0.0.1/3051").
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/CounterCheck.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseCreator.h"
#include "data/DatabaseRestore.h"
#include "ledger/LedgerBalance.h"
#include "support/EventLimit.h"
#include "support/ShopDatabase.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// One executable plays both sides: the parent sets this variable for its child, and
// postUntilStopped() splits it at the bar, so neither path may contain one.
const char* const workerVariable = "ZELMAR_BACKUP_WORKER"; // "<database>|<stop file>" in the child process

// Counts over all products, so it grows whichever one the child posts next.
int ledgerRows(Connection& connection)
{
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ESTFIC")).toInt();
}

// Waits for the posting process to have written more than rows ledger rows; false when it ended or
// kEventLimit passed first.
bool waitForRowsBeyond(Connection& connection, int rows, QProcess& worker)
{
    // Set once before the loop, so it bounds the whole wait and not each round.
    const QDeadlineTimer limit(kEventLimit);
    while (ledgerRows(connection) <= rows) {
        // Reached only while the count is still too low: a worker that has ended after writing
        // enough rows still gives true.
        if (worker.state() != QProcess::Running || limit.hasExpired())
            return false;
        // Serves as a pause of up to 50 ms that a finished child cuts short. No event loop runs
        // here, so this call is also what lets QProcess notice the end and change state().
        worker.waitForFinished(50);
    }
    return true;
}

} // namespace

class BackupWhilePostingTest : public QObject {
    Q_OBJECT

private slots:
    void backupWhilePostingRestoresMatchingCounters()
    {
        // Parent and child are attached to the same database file at once, which takes a server.
        SKIP_WITHOUT_TEST_SERVER();
        const ServerHome home;
        QVERIFY(home.isValid());
        const QString database = home.database(QStringLiteral("loja.fdb"));
        createDatabase(database, Settings());
        Connection connection;
        openDatabase(connection, database);
        // The products must stand before the child starts, since it posts to them at once. Their
        // numbers run from 1 while the list is indexed from 0.
        for (int i = 0; i < shopProducts().size(); ++i)
            addProduct(connection, i + 1, shopProducts()[i], QStringLiteral("PRODUTO %1").arg(i + 1));

        const QString stopFile = home.filePath(QStringLiteral("parar"));
        QProcess worker;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // setProcessEnvironment() replaces the whole environment, so the variable is added to a
        // copy of the parent's; the child then still finds ZELMAR_TEST_SERVER.
        environment.insert(QString::fromLatin1(workerVariable), database + QLatin1Char('|') + stopFile);
        worker.setProcessEnvironment(environment);
        // The child's messages land in this test's own output, and no unread pipe can fill up and
        // block it.
        worker.setProcessChannelMode(QProcess::ForwardedChannels);
        // The slot's name as argument has Qt Test run that slot alone in the child.
        worker.start(QCoreApplication::applicationFilePath(), {QStringLiteral("postUntilStopped")});
        QVERIFY(worker.waitForStarted());

        // At least 101 rows are in before the backup begins, which gives the lower bound checked
        // on the restored copy.
        QVERIFY2(waitForRowsBeyond(connection, 100, worker), "the posting process does not post");
        const QString file = home.filePath(QStringLiteral("loja.fbk"));
        backupDatabase(database, Settings().databasePassword(), file);
        // Postings go on after the backup's snapshot, so the backup holds only part of them.
        QVERIFY2(waitForRowsBeyond(connection, ledgerRows(connection), worker), "the posting process stopped posting");
        // The child looks only at whether the file exists, so it stays empty.
        QFile stop(stopFile);
        QVERIFY(stop.open(QIODevice::WriteOnly));
        stop.close();
        // The child finishes the movement in hand before it looks for the stop file. Qt Test's
        // exit code counts failures, so 0 also says that no posting failed.
        QVERIFY(worker.waitForFinished(int(kEventLimit.count())));
        QCOMPARE(worker.exitCode(), 0);
        // Counted after the child has ended, so the number can no longer change.
        const int postedRows = ledgerRows(connection);
        connection.close();

        const QString restored = home.filePath(QStringLiteral("restaurada.fdb"));
        restoreDatabase({file, restored, Settings().databasePassword(), false});
        Connection check;
        openDatabase(check, restored);
        const int restoredRows = ledgerRows(check);
        // Both bounds are strict: 101 rows or more preceded the backup, and at least one was added
        // after it returned, so equal counts would mean the file is not the snapshot it should be.
        QVERIFY2(restoredRows > 100 && restoredRows < postedRows,
                 qPrintable(QStringLiteral("%1 of %2 rows").arg(restoredRows).arg(postedRows)));
        QVERIFY(countersOffLedger(check).empty());
        // A posting shows in both ESTGERAL and the ledger. Had the backup caught one without the
        // other, the two figures would differ here. The quantities are whole numbers, so the
        // doubles hold them exactly.
        for (const QString& code : shopProducts())
            QCOMPARE(check
                         .scalar(QStringLiteral("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = :C"),
                                 {{QStringLiteral("C"), code}})
                         .toDouble(),
                     fullLedgerSums(check, code).balance());
        check.close();
    }

    void wrongPasswordIsSaidAndLeavesNoFile()
    {
        SKIP_WITHOUT_TEST_SERVER();
        const ServerHome home;
        QVERIFY(home.isValid());
        const QString database = home.database(QStringLiteral("loja.fdb"));
        createDatabase(database, Settings());
        const QString file = home.filePath(QStringLiteral("loja.fbk"));
        // Stays empty when nothing is thrown, and the first check on it then fails.
        QString text;
        try {
            backupDatabase(database, QStringLiteral("errada"), file);
        } catch (const ZelmarError& e) {
            text = e.text();
        }
        // On a server the password gbak was given is the administrator's, not the workstations' of zelmar.ini.
        QVERIFY2(text.contains(QStringLiteral("senha do administrador (SYSDBA) do servidor Firebird está errada")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Corrija \"database/password\"")), qPrintable(text));
        // Neither the finished name nor the ".parcial" one beside it may remain after the refusal.
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".parcial")));
    }

    // The child side of the first test: entries and exits over the products until the stop file appears.
    void postUntilStopped()
    {
        // An unset variable splits into one empty part, not two, so a plain run of the whole class
        // skips this slot.
        const QStringList job = qEnvironmentVariable(workerVariable).split(QLatin1Char('|'));
        if (job.size() != 2)
            QSKIP("runs only as a child process of backupWhilePostingRestoresMatchingCounters");
        Connection connection;
        openDatabase(connection, job[0]);
        // The stop file is looked for between postings, so no movement is cut in half.
        for (int i = 0; !QFileInfo::exists(job[1]); ++i) {
            const QString& code = shopProducts()[i % shopProducts().size()];
            // Every third movement is an exit, and quantities cycle from 1 to 5: i = 0 enters 1, i
            // = 1 enters 2, i = 2 takes out 3, i = 5 takes out 1.
            postMovement(connection, code, i % 3 == 2 ? PostingKind::Exit : PostingKind::Entry, 1.0 + i % 5,
                         QStringLiteral("MOVIMENTO %1").arg(i));
        }
        connection.close();
    }
};

ZELMAR_TEST_MAIN(BackupWhilePostingTest)
#include "tst_backup_while_posting.moc"
