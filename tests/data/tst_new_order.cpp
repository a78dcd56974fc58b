// A new purchase order over a real database: its number drawn before its header is written, so that a refused
// header never leaves a number to be drawn again.
#include "core/ZelmarError.h"
#include "data/Dataset.h"
#include "data/PurchaseOrders.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

class NewOrderTest : public QObject {
    Q_OBJECT

private slots:
    void theHeaderTakesTheNumberDrawn_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("header written") << false;
        QTest::newRow("header refused") << true;
    }
    void theHeaderTakesTheNumberDrawn()
    {
        QFETCH(bool, refused);
        TestShop app;
        app.exec("UPDATE EMPRESA SET SCL5 = 41");
        if (refused) {
            app.exec("CREATE EXCEPTION REFUSED 'recusado'");
            app.exec("CREATE TRIGGER REFUSE_ORDER FOR COMPRAS BEFORE INSERT AS BEGIN EXCEPTION REFUSED; END");
        }
        QObject owner;
        Dataset* orders = ordersToEdit(app.connection(), &owner);
        orders->open();
        std::optional<int> number;
        try {
            number = appendNewOrder(app.connection(), *orders);
        } catch (const ZelmarError& error) {
            QVERIFY2(error.text().contains("recusado"), qPrintable(error.text()));
        }
        QCOMPARE(bool(number), !refused);
        // The number is gone either way: the next order never takes the refused one's.
        QCOMPARE(app.scalar("SELECT SCL5 FROM EMPRESA").toInt(), 42);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 42").toInt(), refused ? 0 : 1);
        QCOMPARE(orders->count(), refused ? 0 : 1);
        QCOMPARE(orders->state(), DatasetState::Browse); // a refused header is not left half-made
        if (refused)
            return;
        QCOMPARE(*number, 42);
        QCOMPARE(orders->integer("CODIGO"), 42);
    }
};

ZELMAR_TEST_MAIN(NewOrderTest)
#include "tst_new_order.moc"
