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
        ReadAside aside(app.connection(),
                        [](Connection& connection) { connection.scalar("SELECT NADA FROM PRODUTOS"); });
        QVERIFY_THROWS_EXCEPTION(ZelmarError, aside.wait());
    }

    void cancelStopsTheStatementUnderWay_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("embedded") << "embedded";
        QTest::newRow("server") << "server";
    }

    // The statement under way stops when cancelled from the starting thread; the wait then throws nothing.
    void cancelStopsTheStatementUnderWay()
    {
        QFETCH(QString, way);
        TestShop app;
        if (!app.connectAs(way))
            QSKIP("needs a Firebird server: ZELMAR_TEST_SERVER is not set (./test sets it)");
        std::atomic<bool> started{false};
        bool counted = false;
        ReadAside aside(app.connection(), [&](Connection& connection) {
            runLongStatement(connection, started);
            counted = true;
        });
        QVERIFY(QTest::qWaitFor([&] { return started.load(); }, 60000));
        QVERIFY(QTest::qWaitFor(
            [&] {
                aside.cancel();
                return aside.finished();
            },
            60000));
        aside.wait();
        QVERIFY(aside.cancelled());
        QVERIFY(!counted);
    }
};

ZELMAR_TEST_MAIN(ReadAsideTest)
#include "tst_read_aside.moc"
