// Order numbers come from the company row: each draw writes the next number before an order takes it, and two
// workstations drawing at the same time never get the same one.
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/PurchaseOrders.h"
#include "support/Attachments.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QThread>

#include <algorithm>
#include <memory>
#include <set>

using namespace zelmar;
using namespace zelmar::test;

class OrderNumbersTest : public QObject {
    Q_OBJECT

private slots:
    // SCL5 holds the last number drawn, not the next one: from 41 the draws give 42 and 43, and
    // the row ends at 43.
    void drawsFollowTheCompanyRow()
    {
        TestApp app;
        app.exec("UPDATE EMPRESA SET SCL5 = 41");
        QCOMPARE(drawOrderNumber(app.connection()), 42);
        QCOMPARE(drawOrderNumber(app.connection()), 43);
        QCOMPARE(app.scalar("SELECT SCL5 FROM EMPRESA").toInt(), 43);
    }

    // With no row to count in, the draw must throw; a number made up here could be given out
    // twice.
    void withoutACompanyRowNothingIsDrawn()
    {
        TestApp app;
        app.exec("DELETE FROM EMPRESA");
        QVERIFY_THROWS_EXCEPTION(ZelmarError, drawOrderNumber(app.connection()));
    }

    void twoConnectionsAtOnceNeverShareANumber()
    {
        TestApp app;
        const QString database = app.database.path();
        constexpr int drawsEach = 40;
        // Each thread writes only to its own slot and the test reads them after wait(), so no lock
        // is needed.
        std::vector<int> drawn[2];
        QString failures[2];
        std::vector<std::unique_ptr<QThread>> workers;
        for (int worker = 0; worker < 2; ++worker) {
            // worker is captured by value because the loop changes it before the threads start.
            workers.emplace_back(QThread::create([&, worker] {
                // An exception must not leave the thread's function, which would end the program.
                // Its text is kept for the test's own thread to report.
                try {
                    Connection connection;
                    openDatabase(connection, database);
                    for (int i = 0; i < drawsEach; ++i)
                        drawn[worker].push_back(drawOrderNumber(connection));
                    connection.close();
                } catch (const ZelmarError& error) {
                    failures[worker] = error.text();
                }
            }));
        }
        for (auto& worker : workers)
            worker->start();
        for (auto& worker : workers)
            QVERIFY(worker->wait());
        QVERIFY2(failures[0].isEmpty() && failures[1].isEmpty(), qPrintable(failures[0] + failures[1]));

        std::set<int> all(drawn[0].begin(), drawn[0].end());
        all.insert(drawn[1].begin(), drawn[1].end());
        // The set drops duplicates, so 80 entries mean no number was shared. With 1 as the lowest
        // and 80 as the highest, none was skipped either.
        QCOMPARE(int(all.size()), 2 * drawsEach);
        QCOMPARE(*all.begin(), 1);
        QCOMPARE(*all.rbegin(), 2 * drawsEach);
        QCOMPARE(app.scalar("SELECT SCL5 FROM EMPRESA").toInt(), 2 * drawsEach);
        // Within one connection the numbers only go up, even when the other draws in between.
        for (const auto& mine : drawn)
            QVERIFY(std::is_sorted(mine.begin(), mine.end()));
    }
};

ZELMAR_TEST_MAIN(OrderNumbersTest)
#include "tst_order_numbers.moc"
