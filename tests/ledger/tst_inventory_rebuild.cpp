#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "ledger/InventoryRebuild.h"
#include "ledger/LedgerBalance.h"
#include "ledger/StockPosting.h"
#include "support/LedgerRows.h"
#include "support/TestMain.h"

#include <QSemaphore>
#include <QThread>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Three products whose counters disagree with their ledgers.
void seedShop(TestShop& app)
{
    addProduct(app, {.code = "000001", .stock = 99});
    addLedger(app, {"000001", QDate(2026, 1, 10), 10.0});
    addLedger(app, {"000001", QDate(2026, 2, 10), {}, 4.0});
    addLedger(app, {"000001", QDate(2000, 2, 10), 50.0}); // before 2001: never counted
    addProduct(app, {.code = "000002", .stock = -7});
    addLedger(app, {"000002", QDate(2026, 2, 1), {}, 3.0});
    addProduct(app, {.code = "000003", .stock = 12}); // no ledger rows
}

QList<double> counters(TestShop& app)
{
    QList<double> values;
    for (const char* code : {"000001", "000002", "000003"})
        values << app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = :C", {{"C", code}}).toDouble();
    return values;
}

Connection* openSecond(TestShop& app, Connection& second)
{
    second.setDatabaseName(app.connection().databaseName());
    second.setPassword(app.settings.databasePassword());
    second.open();
    return &second;
}

} // namespace

class InventoryRebuildTest : public QObject {
    Q_OBJECT

private slots:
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
        int told = 0;
        for (const QDate& date : dates) {
            const RebuildOutcome outcome = rebuildStockCounters(app.connection(), date, [&](int done, int total) {
                ++told;
                return done <= total;
            });
            QVERIFY(outcome.completed);
            QCOMPARE(outcome.products, 3);
            QCOMPARE(outcome.attempts, 1);
        }
        QCOMPARE(told, 3 * int(dates.size()));
        QCOMPARE(counters(app), expected);
    }

    void cancelledRebuildChangesNothing()
    {
        TestShop app;
        seedShop(app);
        const RebuildOutcome outcome =
            rebuildStockCounters(app.connection(), QDate::currentDate(), [](int done, int) { return done < 2; });
        QVERIFY(!outcome.completed);
        QCOMPARE(counters(app), (QList<double>{99, -7, 12}));
    }

    // Another workstation changes a product and commits while the rebuild waits for its row: with no attempt
    // left the rebuild fails whole, otherwise it starts again and counts what was committed.
    void heldProductRow_data()
    {
        QTest::addColumn<int>("maxAttempts");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("started again") << 50 << true;
        QTest::newRow("no attempt left") << 1 << false;
    }

    void heldProductRow()
    {
        QFETCH(int, maxAttempts);
        QFETCH(bool, rebuilt);
        TestShop app;
        seedShop(app);
        QSemaphore holding;
        QThread* other = QThread::create([&] {
            Connection second;
            openSecond(app, second);
            Transaction transaction(second);
            second.execute(lockProductSql(), {{"CODIGO", "000002"}}).finish();
            second.execute(
                "INSERT INTO ESTFIC (ID, CODIGO, DATA, SAIDA) VALUES (GEN_ID(ESTFIC, 1), '000002', CURRENT_DATE, 2)");
            second.execute("UPDATE PRODUTOS SET ESTGERAL = ESTGERAL - 2 WHERE CODIGO = '000002'");
            holding.release();
            QThread::msleep(300); // the rebuild is waiting on the row by now
            transaction.commit();
        });
        other->start();
        holding.acquire();
        std::optional<RebuildOutcome> outcome;
        try {
            outcome = rebuildStockCounters(app.connection(), QDate::currentDate(), {}, maxAttempts);
        } catch (const DatabaseError& error) {
            QVERIFY2(error.isUpdateConflict(), qPrintable(error.text()));
        }
        other->wait();
        delete other;
        QCOMPARE(outcome.has_value(), rebuilt);
        if (rebuilt) {
            QVERIFY(outcome->attempts > 1);
            QCOMPARE(counters(app), (QList<double>{6, -5, 0}));
        } else {
            QCOMPARE(counters(app), (QList<double>{99, -9, 12}));
        }
    }

    // A posting made while the rebuild runs waits for its commit, then adds its movement to the rebuilt counter.
    void postingDuringTheRebuildIsNotLost()
    {
        TestShop app;
        seedShop(app);
        QThread* other = nullptr;
        std::optional<PostingResult> posted;
        QString postingError;
        const auto startPosting = [&] {
            other = QThread::create([&] {
                try {
                    Connection second;
                    openSecond(app, second);
                    PostingRequest request;
                    request.kind = PostingKind::Entry;
                    request.productCode = "000001";
                    request.date = QDate::currentDate();
                    request.history = "ENTRADA DURANTE O INVENTARIO";
                    request.quantity = 5;
                    request.unitCost = 1.0;
                    posted = StockPosting(second).post(request);
                } catch (const ZelmarError& error) {
                    postingError = error.text();
                }
            });
            other->start();
            QThread::msleep(300); // the posting reaches the locked row and waits
        };
        const RebuildOutcome outcome = rebuildStockCounters(app.connection(), QDate::currentDate(), [&](int done, int) {
            if (done == 1)
                startPosting();
            return true;
        });
        other->wait();
        delete other;
        QVERIFY(outcome.completed);
        QVERIFY2(posted, qPrintable(postingError));
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO = 'ENTRADA DURANTE O INVENTARIO'").toInt(), 1);
        QCOMPARE(counters(app), (QList<double>{11, -3, 0}));
        QCOMPARE(counters(app).first(), ledgerSumsToDate(app.connection(), "000001", QDate::currentDate()).balance());
    }
};

ZELMAR_TEST_MAIN(InventoryRebuildTest)
#include "tst_inventory_rebuild.moc"
