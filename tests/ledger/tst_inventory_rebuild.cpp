/*
 * Checks that rebuildStockCounters sets each product's ESTGERAL to its ledger balance at a date,
 * both alone and while other connections post. The small tests seed three products with wrong
 * counters and steer the rebuild through its progress callback, which reports progress and cancels
 * by returning false. Where a second thread posts, semaphores and that callback fix the order of
 * locks and commits. The load test starts this same executable as child processes, gives them
 * their job in an environment variable and stops them with a file.
 */
#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "data/DatabaseError.h"
#include "ledger/InventoryRebuild.h"
#include "ledger/LedgerBalance.h"
#include "ledger/LedgerSumsByProduct.h"
#include "ledger/StockPosting.h"
#include "support/Attachments.h"
#include "support/LedgerRows.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Generous for a loaded machine; a wait that runs out fails the test.
constexpr int kWaitLimitMs = 120000;

// Three products whose counters disagree with their ledgers.
void seedShop(TestShop& app)
{
    // The ledger of 000001 gives 10 - 4 = 6 to date and that of 000002 gives -3, while 000003 has
    // nothing and must come to 0. None of the three matches its seeded counter, so a product the
    // rebuild skips shows up at once.
    addProduct(app, {.code = "000001", .stock = 99});
    addLedger(app, {"000001", QDate(2026, 1, 10), 10.0});
    addLedger(app, {"000001", QDate(2026, 2, 10), {}, 4.0});
    addLedger(app, {"000001", QDate(2000, 2, 10), 50.0}); // before 2001: never counted
    addProduct(app, {.code = "000002", .stock = -7});
    addLedger(app, {"000002", QDate(2026, 2, 1), {}, 3.0});
    addProduct(app, {.code = "000003", .stock = 12}); // no ledger rows
}

// Returns the counters in the order of the codes, so the expected lists in the tests read as
// 000001, 000002, 000003.
QList<double> counters(TestShop& app)
{
    QList<double> values;
    for (const char* code : {"000001", "000002", "000003"})
        values << app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = :C", {{"C", code}}).toDouble();
    return values;
}

// The history text occurs in no other row, so a test can count this posting by it. The 5 raises
// the rebuilt 6 of 000001 to 11.
PostingRequest entryOfFive()
{
    PostingRequest request;
    request.kind = PostingKind::Entry;
    request.productCode = "000001";
    request.date = QDate::currentDate();
    request.history = "ENTRADA DURANTE O INVENTARIO";
    request.quantity = 5;
    request.unitCost = 1.0;
    return request;
}

// The workstations of the load test: each child process posts to the shop's products until told to stop. A shop
// of some size: the rebuild takes a while, as it does in a real shop, and the postings fall all over it.
const char* const workstationVariable = "ZELMAR_REBUILD_WORKSTATION"; // "<database>|<tag>|<stop file>"
// Shared by parent and children: the parent creates this many products and the children take their
// product index modulo it, so both must come from the same build.
constexpr int kLoadProducts = 2000;

// Turns an index from 0 into a six-digit code from 1: 0 gives 000001 and 1999 gives 002000.
QString loadProductCode(int i) { return QString("%1").arg(i + 1, 6, 10, QChar('0')); }

// In one snapshot: the products whose counter differs from their ledger balance to date; empty when all agree.
QString countersOffTheLedger(Connection& connection)
{
    QString off;
    // Both queries need the same transaction: a posting committed between two separate ones would
    // show up in the counter but not in the sums, and look like an error.
    connection.inTransaction([&] {
        QHash<QString, double> balances;
        for (const ProductLedgerSums& row : ledgerSumsByProduct(connection, ledgerStartDate(), QDate::currentDate()))
            balances.insert(row.code, row.sums.balance());
        QSqlQuery products = connection.execute("SELECT CODIGO, ESTGERAL FROM PRODUTOS");
        // A product without ledger rows has no entry in the hash and is held against 0. The exact
        // comparison suits the load test, whose quantities are whole numbers and add up without
        // rounding.
        while (products.next()) {
            const QString code = products.value(0).toString().trimmed();
            if (products.value(1).toDouble() != balances.value(code, 0.0))
                off += QString("%1: counter %2, ledger %3; ")
                           .arg(code)
                           .arg(products.value(1).toDouble())
                           .arg(balances.value(code, 0.0));
        }
    });
    return off;
}

// The space after the tag closes it, so that tag A would not also count the rows of a longer tag
// beginning with A. It relies on the history that postAsWorkstation writes, such as "A 17".
int rowsPostedBy(Connection& connection, const QString& tag)
{
    return connection.scalar("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO STARTING WITH :T", {{"T", tag + " "}})
        .toInt();
}

} // namespace

class InventoryRebuildTest : public QObject {
    Q_OBJECT

private slots:
    // On 31 January only the entry of 10 counts, as the other rows from 2001 on are dated
    // February. The second row rebuilds again today and must reach 6 and -3, which shows that a
    // counter is computed afresh from the ledger and not adjusted from its last value. It needs a
    // clock past 10 February 2026.
    void counterIsTheBalanceAtTheDate_data()
    {
        QTest::addColumn<QList<QDate>>("dates"); // rebuilt at each, in turn
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("a past date") << QList<QDate>{QDate(2026, 1, 31)} << QList<double>{10, 0, 0};
        QTest::newRow("a past date, then today")
            << QList<QDate>{QDate(2026, 1, 31), QDate::currentDate()} << QList<double>{6, -3, 0};
        QTest::newRow("before any row") << QList<QDate>{QDate(2025, 12, 31)} << QList<double>{0, 0, 0};
    }

    void counterIsTheBalanceAtTheDate()
    {
        QFETCH(QList<QDate>, dates);
        QFETCH(QList<double>, expected);
        TestShop app;
        seedShop(app);
        QList<int> told;
        for (const QDate& date : dates) {
            const RebuildOutcome outcome = rebuildStockCounters(app.connection(), date, [&](int done, int total) {
                told << done;
                // True as long as the progress stays within the total; a count beyond it would
                // cancel the rebuild and fail the check on completed below.
                return done <= total;
            });
            QVERIFY(outcome.completed);
            QCOMPARE(outcome.products, 3);
        }
        // Each product once per rebuild, and nothing waited for.
        QList<int> once;
        for (qsizetype i = 0; i < dates.size(); ++i)
            once << 1 << 2 << 3;
        QCOMPARE(told, once);
        QCOMPARE(counters(app), expected);
    }

    void cancelledRebuildChangesNothing()
    {
        TestShop app;
        seedShop(app);
        // The callback agrees to product 1 and refuses at product 2, so the rebuild stops midway.
        // All three counters must still have their seeded values, the first one included.
        const RebuildOutcome outcome =
            rebuildStockCounters(app.connection(), QDate::currentDate(), [](int done, int) { return done < 2; });
        QVERIFY(!outcome.completed);
        QCOMPARE(counters(app), (QList<double>{99, -7, 12}));
    }

    // Another workstation is posting to a product when the rebuild starts: the rebuild waits for it, saying so,
    // and then counts its movement; or the operator cancels the wait and nothing is rebuilt.
    void heldProductRow_data()
    {
        QTest::addColumn<bool>("cancelWait");
        QTest::newRow("waited for") << false;
        QTest::newRow("wait cancelled") << true;
    }

    void heldProductRow()
    {
        QFETCH(bool, cancelWait);
        TestShop app;
        seedShop(app);
        // The handshake: holding tells the test that the other thread has its row lock, and commit
        // tells that thread to finish. The rebuild therefore starts only once the row is held.
        QSemaphore holding;
        QSemaphore commit;
        QString holderError;
        std::unique_ptr<QThread> other(QThread::create([&] {
            try {
                Connection second;
                openDatabase(second, app.connection().databaseName());
                Transaction transaction(second);
                // finish() ends the query but not the lock, which lasts as long as the
                // transaction.
                second.execute(lockProductSql(), {{"CODIGO", "000002"}}).finish();
                second.execute("INSERT INTO ESTFIC (ID, CODIGO, DATA, SAIDA) "
                               "VALUES (GEN_ID(ESTFIC, 1), '000002', CURRENT_DATE, 2)");
                // Ledger row and counter move together as in a real posting: the counter goes from
                // -7 to -9, and the ledger balance from -3 to -5.
                second.execute("UPDATE PRODUTOS SET ESTGERAL = ESTGERAL - 2 WHERE CODIGO = '000002'");
                holding.release();
                if (!commit.tryAcquire(1, kWaitLimitMs))
                    throw ZelmarError("never told to commit");
                transaction.commit();
            } catch (const ZelmarError& error) {
                holderError = error.text();
                // Released on failure too, so that the test wakes up and reports holderError
                // instead of sitting out the whole time limit.
                holding.release();
            }
        }));
        other->start();
        QVERIFY(holding.tryAcquire(1, kWaitLimitMs));
        QVERIFY2(holderError.isEmpty(), qPrintable(holderError));
        int waitsTold = 0;
        QList<int> done;
        const RebuildOutcome outcome =
            rebuildStockCounters(app.connection(), QDate::currentDate(), [&](int n, int total) {
                // A total above 0 marks progress on products; a total of 0 marks a report that the
                // rebuild is waiting for a row.
                if (total > 0) {
                    done << n;
                    return true;
                }
                // The rebuild says it is waiting: only the open posting can hold it back. It commits now.
                if (++waitsTold == 1)
                    commit.release();
                // Returning false here gives up the wait. The other thread has been told to commit
                // in both cases, so its own posting stands either way.
                return !cancelWait;
            });
        // Joined before the counters are read, since the expected -9 or -5 contains the other
        // thread's committed exit.
        QVERIFY(other->wait(kWaitLimitMs));
        QVERIFY2(holderError.isEmpty(), qPrintable(holderError));
        QVERIFY(waitsTold >= 1);
        QCOMPARE(outcome.completed, !cancelWait);
        if (cancelWait) {
            // No product was counted as done before the cancel, so the counters keep the seeded 99
            // and 12, and -9 is the other posting alone.
            QVERIFY(done.isEmpty());
            QCOMPARE(counters(app), (QList<double>{99, -9, 12}));
        } else {
            QCOMPARE(done, (QList<int>{1, 2, 3})); // one pass, after the wait
            QCOMPARE(counters(app), (QList<double>{6, -5, 0}));
        }
    }

    // A posting made while the rebuild runs waits for its commit, then adds its movement to the rebuilt counter.
    // The posting began before the rebuild committed, so it starts once more after that commit.
    void postingDuringTheRebuildIsNotLost()
    {
        TestShop app;
        seedShop(app);
        std::unique_ptr<QThread> other;
        QSemaphore attached;
        // Written by the posting thread and read here to find its attachment. It is set before
        // attached is released, so the value is there once the semaphore has been acquired.
        std::atomic<qint64> postingAttachment = 0;
        std::optional<PostingResult> posted;
        QString postingError;
        std::atomic<bool> postingEnded = false;
        bool sawItWaiting = false;
        // This flag and sawItWaiting start at the values that fail the test, so a callback that
        // never gets as far as the check cannot pass unnoticed.
        bool postedBeforeTheCommit = true;
        // Runs inside the rebuild's progress callback, while the rebuild's transaction is still
        // open. It returns only when the posting is seen waiting for a PRODUTOS row or a wait runs
        // out, and the rebuild goes on after that.
        const auto postAndWaitUntilItWaits = [&] {
            other.reset(QThread::create([&] {
                try {
                    Connection second;
                    openDatabase(second, app.connection().databaseName());
                    postingAttachment = attachmentOf(second);
                    attached.release();
                    posted = StockPosting(second).post(entryOfFive());
                } catch (const ZelmarError& error) {
                    postingError = error.text();
                    attached.release();
                }
                postingEnded = true;
            }));
            other->start();
            if (!attached.tryAcquire(1, kWaitLimitMs))
                return;
            sawItWaiting =
                waitUntilWaitingForRow(app.connection().databaseName(), postingAttachment, QStringLiteral("PRODUTOS"))
                && !postingEnded;
            postedBeforeTheCommit = postingEnded;
        };
        const RebuildOutcome outcome = rebuildStockCounters(app.connection(), QDate::currentDate(), [&](int done, int) {
            // Started at the first product only; a second start would replace the thread object
            // while its thread is still running.
            if (done == 1)
                postAndWaitUntilItWaits();
            return true;
        });
        QVERIFY(other);
        QVERIFY(other->wait(kWaitLimitMs));
        QVERIFY(outcome.completed);
        QVERIFY2(posted, qPrintable(postingError));
        QVERIFY(sawItWaiting);
        QVERIFY(!postedBeforeTheCommit);
        QCOMPARE(posted->attempts, 2);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = 'ENTRADA DURANTE O INVENTARIO'").toInt(), 1);
        // The rebuild brings 000001 to 6 and the posting adds its 5. A lost posting would leave 6,
        // and one added to the old counter would leave 104.
        QCOMPARE(counters(app), (QList<double>{11, -3, 0}));
        QCOMPARE(counters(app).first(), ledgerSumsToDate(app.connection(), "000001", QDate::currentDate()).balance());
    }

    // Three workstations post without a pause while ten rebuilds run on a fourth: each rebuild completes, and
    // afterwards every counter agrees with its ledger.
    void tenRebuildsUnderThreePostingWorkstations()
    {
        SKIP_WITHOUT_TEST_SERVER();
        const ServerHome home;
        QVERIFY(home.isValid());
        const QString database = home.database("rebuild.fdb");
        createDatabase(database, Settings());
        Connection connection;
        openDatabase(connection, database);
        // All products go in with one commit. Their counters of 0 agree with the empty ledger, so
        // any later difference comes from the postings or the rebuilds.
        connection.inTransaction([&] {
            for (int i = 0; i < kLoadProducts; ++i)
                connection.executeReused(
                    "INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO) VALUES (:ID, :C, 'PECA', 0, 0)",
                    {{"ID", i + 1}, {"C", loadProductCode(i)}});
        });

        const QString stopFile = home.filePath("stop");
        // However the test ends, the workstations stop.
        const auto stopWorkstations = [stopFile] {
            // Opening for writing creates the file, and its mere existence is the signal; nothing
            // is written to it.
            QFile stop(stopFile);
            return stop.open(QIODevice::WriteOnly);
        };
        // Used as a scope guard: the deleter runs when the test function is left, also through a
        // failed QVERIFY. The pointer to this is never dereferenced; it only has to be non-null,
        // because unique_ptr skips the deleter for null.
        const std::unique_ptr<void, std::function<void(void*)>> stopAtTheEnd(this, [&](void*) { stopWorkstations(); });
        const QStringList tags = {"A", "B", "C"};
        std::vector<std::unique_ptr<QProcess>> workstations;
        for (const QString& tag : tags) {
            auto& process = workstations.emplace_back(std::make_unique<QProcess>());
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(workstationVariable, database + '|' + tag + '|' + stopFile);
            process->setProcessEnvironment(environment);
            // Passes the children's error output through to the console but keeps standard output
            // readable here, where the posted count is picked up later.
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The slot name as argument makes Qt Test run that one function in the child, not the
            // whole class.
            process->start(QCoreApplication::applicationFilePath(), {"postAsWorkstation"});
            QVERIFY(process->waitForStarted());
        }
        const auto allPosting = [&](int rows) {
            for (const QString& tag : tags)
                if (rowsPostedBy(connection, tag) < rows)
                    return false;
            return true;
        };
        // Rebuilds start only when every workstation has 20 rows in, so that the first round
        // already runs against live postings and not against processes still starting up.
        QVERIFY2(QTest::qWaitFor([&] { return allPosting(20); }, kWaitLimitMs), "the workstations do not post");

        for (int round = 1; round <= 10; ++round) {
            QList<int> postedBefore;
            for (const QString& tag : tags)
                postedBefore << rowsPostedBy(connection, tag);
            RebuildOutcome outcome;
            // Catches the error to name the round in the failure message.
            try {
                outcome = rebuildStockCounters(connection, QDate::currentDate());
            } catch (const ZelmarError& error) {
                QFAIL(qPrintable(QString("rebuild %1 failed: %2").arg(round).arg(error.text())));
            }
            QVERIFY(outcome.completed);
            QCOMPARE(outcome.products, kLoadProducts);
            // Checked while the children go on posting. It can hold at any moment because a
            // posting commits its ledger row together with its counter, and the check reads a
            // single snapshot.
            const QString off = countersOffTheLedger(connection);
            QVERIFY2(off.isEmpty(), qPrintable(QString("after rebuild %1: %2").arg(round).arg(off)));
            // Every workstation gets on with its postings after a rebuild, before the next one starts.
            const auto allPostedSince = [&] {
                for (int i = 0; i < tags.size(); ++i)
                    if (rowsPostedBy(connection, tags[i]) <= postedBefore[i])
                        return false;
                return true;
            };
            QVERIFY2(QTest::qWaitFor(allPostedSince, kWaitLimitMs),
                     qPrintable(QString("a workstation posted nothing after rebuild %1").arg(round)));
        }

        QVERIFY(stopWorkstations());
        int rows = 0;
        for (const auto& process : workstations) {
            QVERIFY(process->waitForFinished(kWaitLimitMs));
            const QByteArray output = process->readAllStandardOutput();
            QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0, output.constData());
            // The child's output also has the lines of Qt Test, so the number is cut out between
            // "posted=", which is 7 characters long, and the line end: "posted=412" adds 412.
            rows += output.mid(output.indexOf("posted=") + 7).split('\n').first().toInt();
        }
        // The ledger must have exactly as many rows as the children say they posted, so that no
        // posting is lost or entered twice, retries included.
        QCOMPARE(connection.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(), rows);
        const QString off = countersOffTheLedger(connection);
        QVERIFY2(off.isEmpty(), qPrintable(off));
        connection.close();
    }

    // The child side of the test above: entries and exits across the shop until the stop file appears.
    void postAsWorkstation()
    {
        const QStringList job = qEnvironmentVariable(workstationVariable).split('|');
        // Without the variable the split gives a single empty part, so an ordinary run of the
        // whole class skips this slot.
        if (job.size() != 3)
            QSKIP("runs only as a child process of tenRebuildsUnderThreePostingWorkstations");
        Connection connection;
        openDatabase(connection, job[0]);
        StockPosting posting(connection);
        int posted = 0;
        // Looked at only between postings, so the stop never cuts a posting short and the printed
        // count stays exact.
        while (!QFile::exists(job[2])) {
            PostingRequest request;
            const bool entry = posted % 2 == 0;
            request.kind = entry ? PostingKind::Entry : PostingKind::Exit;
            // Two postings in a row share a product, an entry of 3 and then an exit of 1. Postings
            // 0 and 1 go to index 0, 2 and 3 to 7919 % 2000 = 1919, 4 and 5 to 1838. As 7919 has
            // no factor in common with 2000, every product gets its turn before one repeats.
            request.productCode = loadProductCode(int((posted / 2 * 7919L) % kLoadProducts)); // all over the shop
            request.date = QDate::currentDate();
            request.history = QString("%1 %2").arg(job[1]).arg(posted);
            request.quantity = entry ? 3.0 : 1.0;
            request.unitCost = 1.0;
            posting.post(request);
            ++posted;
        }
        printf("posted=%d\n", posted);
        // Standard output is a pipe here and so buffered; the flush hands the line over before the
        // process ends.
        fflush(stdout);
    }
};

ZELMAR_TEST_MAIN(InventoryRebuildTest)
#include "tst_inventory_rebuild.moc"
