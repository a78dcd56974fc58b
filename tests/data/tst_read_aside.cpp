/*
 * Checks ReadAside, which runs a function on a connection of its own while the starting thread
 * goes on. The work is handed over at construction; wait() blocks until it has ended and passes on
 * what it threw, while cancel() stops it early. Results come back through captured variables,
 * which the tests read after wait() returns; only the atomic start flag is read sooner.
 */
#include "core/ZelmarError.h"
#include "data/ReadAside.h"
#include "support/LongStatement.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QTest>

using namespace zelmar;
using namespace zelmar::test;

class ReadAsideTest : public QObject {
    Q_OBJECT

private slots:
    void readsOnAnAttachmentOfItsOwn()
    {
        TestShop app;
        app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000001', 'PARAFUSO')");
        QString name;
        bool ownAttachment = false;
        ReadAside aside(app.connection(), [&](Connection& connection) {
            // Compares addresses: the work must be given another Connection object, not the
            // application's.
            ownAttachment = &connection != &app.connection();
            name = connection.scalar("SELECT NOME FROM PRODUTOS WHERE CODIGO = '000001'").toString();
        });
        aside.wait();
        QVERIFY(ownAttachment);
        QCOMPARE(name, QString("PARAFUSO"));
    }

    void whatTheWorkThrowsReachesTheCaller()
    {
        TestShop app;
        // The statement names a column the table does not have. Construction stands outside the
        // check below, so the error must come out of wait() and not from here.
        ReadAside aside(app.connection(),
                        [](Connection& connection) { connection.scalar("SELECT NADA FROM PRODUTOS"); });
        QVERIFY_THROWS_EXCEPTION(ZelmarError, aside.wait());
    }

    void cancelStopsTheStatementUnderWay_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("stopRequestIgnored");
        // Chooses the long sorted statement instead of the plain long one.
        QTest::addColumn<bool>("workedAtOpen");
        QTest::newRow("embedded") << "embedded" << false << false;
        QTest::newRow("server") << "server" << false << false;
        QTest::newRow("embedded, stop request ignored") << "embedded" << true << false;
        QTest::newRow("server, stop request ignored") << "server" << true << false;
        QTest::newRow("embedded, stop request ignored, worked at open") << "embedded" << true << true;
        QTest::newRow("server, stop request ignored, worked at open") << "server" << true << true;
    }

    // The statement under way stops when cancelled from the starting thread, even when the server leaves the
    // request to stop it unread, and is not run again on a fresh attachment; the wait then throws nothing, and
    // no attachment of the read is left on the server.
    void cancelStopsTheStatementUnderWay()
    {
        QFETCH(QString, way);
        QFETCH(bool, stopRequestIgnored);
        QFETCH(bool, workedAtOpen);
        TestShop app;
        if (!app.connectAs(way))
            QSKIP("needs a Firebird server: ZELMAR_TEST_SERVER is not set (./test sets it)");
        {
            // Both flags are written by the work through references, so they are declared before
            // the read and outlive it. The inner block destroys the read before the attachments
            // are counted below.
            std::atomic<bool> started{false};
            bool counted = false;
            ReadAside aside(app.connection(), [&](Connection& connection) {
                // Comes before the long statement, so that the statement is already deaf to the
                // request when cancel() is called.
                if (stopRequestIgnored)
                    ignoreStopRequests(connection);
                if (workedAtOpen)
                    runLongSortedStatement(connection, started);
                else
                    runLongStatement(connection, started);
                // Reached only if the statement runs to its end, so a flag still false shows that
                // it was cut short.
                counted = true;
            });
            // Cancelling before the work has raised this flag would not test a statement under
            // way.
            QVERIFY(QTest::qWaitFor([&] { return started.load(); }, 60000));
            aside.cancel();
            // Polled for at most 60 seconds, so a cancel that does not work fails here instead of
            // blocking in wait().
            QVERIFY(QTest::qWaitFor([&] { return aside.finished(); }, 60000));
            aside.wait();
            QVERIFY(aside.cancelled());
            QVERIFY(!counted);
        }
        // Leaves out this connection and the server's own system attachments, so anything counted
        // was left behind.
        QCOMPARE(app.connection()
                     .scalar("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                             "AND MON$SYSTEM_FLAG = 0")
                     .toInt(),
                 0);
    }
};

ZELMAR_TEST_MAIN(ReadAsideTest)
#include "tst_read_aside.moc"
