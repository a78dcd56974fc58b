// Receipt lines of a purchase order over a real database: each order item is received in the posting of its
// line, once, and the order leaves with its last item.
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/PurchaseOrders.h"
#include "ledger/OrderReceipt.h"
#include "support/OrderRows.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QDeadlineTimer>
#include <QThread>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Order 9 gets three items with quantities 3, 4 and 5, and order 10 one item of product 000001,
// which order 9 orders too. The products start with stock 0, so the stock read after a test is
// exactly what that test received.
void addShop(TestShop& app)
{
    for (const QString code : {"000001", "000002", "000003"})
        app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO) VALUES (GEN_ID(PRODUTO, 1), :C, 'P', 0, 0)",
                 {{"C", code}});
    addOrder(app, 9, 5);
    addOrderItem(app, 9, "000001", 3, 10.0, 0);
    addOrderItem(app, 9, "000002", 4, 10.0, 0);
    addOrderItem(app, 9, "000003", 5, 10.0, 0);
    addOrder(app, 10, 5);
    addOrderItem(app, 10, "000001", 1, 1.0, 0);
}

// Builds the receipt line from the item as it was read, quantity and cost unchanged. The supplier
// is the same 5 that addShop passes to addOrder, so the helper fits only orders made there.
PostingRequest lineOf(const OrderItem& item)
{
    PostingRequest request;
    request.kind = PostingKind::ReceiptLine;
    request.productCode = item.code;
    request.quantity = item.quantity;
    request.unitCost = item.cost;
    request.supplier = 5;
    return request;
}

// The order number comes from the caller and not from the item, so the pair states which order the
// item is believed to wait in. The refusal cases depend on this: by then the item may be in
// another order.
ReceivedOrderItem itemOf(int order, const OrderItem& item) { return {.order = order, .item = item.id}; }

double stockOf(TestShop& app, const QString& code)
{
    return app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = :C", {{"C", code}}).toDouble();
}

} // namespace

class OrderReceiptTest : public QObject {
    Q_OBJECT

private slots:
    // Follows order 9 from three waiting items to none and checks after each posting what remains
    // of it.
    void itemsAreReceivedOneByOneAndTheOrderLeavesWithTheLast()
    {
        TestShop app;
        addShop(app);
        StockPosting posting(app.connection());
        const std::vector<OrderItem> items = readOrderItems(app.connection(), 9);
        QCOMPARE(items.size(), std::size_t(3));

        const PostingResult first = postReceivingOrderItem(posting, lineOf(items[0]), itemOf(9, items[0]));
        // RECEBIDO holds the ledger id of the posting that received the item, so an item can be
        // traced to its ledger row.
        QCOMPARE(app.scalar("SELECT RECEBIDO FROM COMPPED WHERE ID = :ID", {{"ID", items[0].id}}).toInt(),
                 first.ledgerId);
        QCOMPARE(receivedItemCount(app.connection(), 9), 1);
        // readOrderItems returns just the items still waiting, so after the first posting the list
        // starts with what was the second item.
        const std::vector<OrderItem> waiting = readOrderItems(app.connection(), 9);
        QCOMPARE(waiting.size(), std::size_t(2));
        QCOMPARE(waiting[0].id, items[1].id);

        postReceivingOrderItem(posting, lineOf(items[1]), itemOf(9, items[1]));
        QCOMPARE(receivedItemCount(app.connection(), 9), 2);
        // Two of three items are received and the order row must still be there; it goes in the
        // posting of the third, together with all its items.
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 9"), 1);
        postReceivingOrderItem(posting, lineOf(items[2]), itemOf(9, items[2]));
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 9"), 0);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 9"), 0);
        // The ledger keeps its three rows although the order and its items are gone.
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), 3);
        QCOMPARE(stockOf(app, "000003"), 5.0);
        // The other order is untouched.
        QCOMPARE(readOrderItems(app.connection(), 10).size(), std::size_t(1));
        QVERIFY(orderSupplier(app.connection(), 10));
    }

    // An item that waits no more is not received again: the line is refused and nothing of it is posted.
    void anItemThatWaitsNoMoreIsRefused_data()
    {
        // The statement in this column runs after the items are read and before the line is
        // posted, so the posting works from an outdated item.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("said");
        QTest::newRow("received on another workstation")
            << "UPDATE COMPPED SET RECEBIDO = 1 WHERE CODIGO = '000002' AND CODPED = 9"
            << "já foi recebido";
        QTest::newRow("removed from the order") << "DELETE FROM COMPPED WHERE CODIGO = '000002' AND CODPED = 9"
                                                << "saiu do pedido 9";
        // Only order 9 has an item of product 000002, so the update moves a single item. It still
        // exists and still waits, but no longer in the order named by the request.
        QTest::newRow("moved to another order") << "UPDATE COMPPED SET CODPED = 10 WHERE CODIGO = '000002'"
                                                << "saiu do pedido 9";
        // The statement names the order's own row alone, and the refusal has to speak of the
        // missing order, not of the item.
        QTest::newRow("order deleted") << "DELETE FROM COMPRAS WHERE CODIGO = 9"
                                       << "O pedido 9 não está mais";
    }
    void anItemThatWaitsNoMoreIsRefused()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, said);
        TestShop app;
        addShop(app);
        StockPosting posting(app.connection());
        // This must come before the statement below: read afterwards, the list would no longer
        // hold the item as waiting, and there would be nothing outdated to post.
        const std::vector<OrderItem> items = readOrderItems(app.connection(), 9);
        app.exec(meanwhile);
        QString refusal;
        try {
            postReceivingOrderItem(posting, lineOf(items[1]), itemOf(9, items[1]));
        } catch (const ZelmarError& error) {
            refusal = error.text();
        }
        // If the posting is accepted, refusal stays empty and contains() fails, so a missing
        // exception is caught here as well.
        QVERIFY2(refusal.contains(said), qPrintable(refusal));
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), 0);
        QCOMPARE(stockOf(app, "000002"), 0.0);
    }

    // The same item twice in one list (an order imported twice) is received once.
    void theSameItemTwiceIsReceivedOnce()
    {
        TestShop app;
        addShop(app);
        StockPosting posting(app.connection());
        const OrderItem item = readOrderItems(app.connection(), 10).front();
        postReceivingOrderItem(posting, lineOf(item), itemOf(10, item));
        // The first posting took the only item of order 10 and the order with it. The check is
        // therefore on the exception type and not on which of the two refusals is given.
        QVERIFY_THROWS_EXCEPTION(ZelmarError, postReceivingOrderItem(posting, lineOf(item), itemOf(10, item)));
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), 1);
        QCOMPARE(stockOf(app, "000001"), 1.0);
    }

    // Two workstations import the same order and receive it at once, one from the first item, the other from the
    // last: every item is received by one of them, the other is refused it, and the order leaves with the last.
    void twoWorkstationsReceivingOneOrderReceiveEachItemOnce()
    {
        TestShop app;
        addShop(app);
        constexpr int extraItems = 17;
        // Quantities run from 10 to 26 and the products alternate, 000002 for even n and 000001
        // for odd n. With the three items of addShop that makes 20 items and 12 + 306 = 318
        // pieces.
        for (int n = 0; n < extraItems; ++n)
            addOrderItem(app, 9, n % 2 ? "000001" : "000002", 10 + n, 1.0, 0);
        // Read once, before either side starts, so both work through the same list and each item
        // is tried twice. The threads only read it.
        const std::vector<OrderItem> items = readOrderItems(app.connection(), 9);
        QCOMPARE(int(items.size()), 3 + extraItems);
        // Each thread writes to its own tally, and the two are read together only after the other
        // thread has ended, so no lock is needed.
        struct Tally {
            int received = 0;
            int refused = 0;
            QString failure;
        };
        // Runs in both threads. It opens a connection of its own because a Qt database connection
        // may be used only in the thread that created it.
        const auto receive = [&](bool backwards, Tally& tally) {
            Connection connection;
            connection.setDatabaseName(app.database.path());
            connection.setPassword(app.settings.databasePassword());
            connection.open();
            StockPosting posting(connection);
            for (std::size_t i = 0; i < items.size(); ++i) {
                // Backwards, with 20 items, i = 0 takes item 19 and i = 19 takes item 0. The two
                // sides start at opposite ends and compete where they meet.
                const OrderItem& item = items[backwards ? items.size() - 1 - i : i];
                try {
                    postReceivingOrderItem(posting, lineOf(item), itemOf(9, item));
                    ++tally.received;
                } catch (const DatabaseError& error) {
                    // A database error, such as a conflict that was not resolved, ends this side's
                    // run and is reported by the test. Caught ahead of ZelmarError, it cannot be
                    // counted as an ordinary refusal.
                    tally.failure = error.text();
                    return;
                } catch (const ZelmarError&) {
                    ++tally.refused;
                }
            }
        };
        Tally forwards;
        Tally backwards;
        // The backward pass runs in the new thread and the forward pass in this one, so the two
        // overlap.
        QThread* other = QThread::create([&] { receive(true, backwards); });
        other->start();
        receive(false, forwards);
        // Waits at most two minutes. The tallies and the database are checked only after this,
        // when both sides are done.
        QVERIFY(other->wait(QDeadlineTimer(120000)));
        delete other;

        QVERIFY2(forwards.failure.isEmpty() && backwards.failure.isEmpty(),
                 qPrintable(forwards.failure + backwards.failure));
        const int total = int(items.size());
        // The 20 items are tried twice, 40 calls in all: 20 must be received and 20 refused,
        // whichever side wins each item.
        QCOMPARE(forwards.received + backwards.received, total);
        QCOMPARE(forwards.refused + backwards.refused, total);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), total);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 9"), 0);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 9"), 0);
        double ordered = 0;
        for (const OrderItem& item : items)
            ordered += item.quantity;
        // The stock over all products must equal the ordered 318. An item received twice would
        // raise it and a lost one would lower it.
        QCOMPARE(app.scalar("SELECT SUM(ESTGERAL) FROM PRODUTOS").toDouble(), ordered);
    }
};

ZELMAR_TEST_MAIN(OrderReceiptTest)
#include "tst_order_receipt.moc"
