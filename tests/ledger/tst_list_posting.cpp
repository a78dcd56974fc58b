// A receipt's or issue's list over a real database: each line's posting, the run stopping at the first refusal,
// and a purchase order brought into a receipt's list.
#include "data/InvoiceRecords.h"
#include "data/PurchaseOrders.h"
#include "ledger/ListPosting.h"
#include "ledger/OrderImport.h"
#include "support/OrderRows.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

// Lets PostingKind be a test data column. The macro specialises a template, so it has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(PostingKind)

namespace {

const QDate kDate(2026, 12, 18);

// Counters and average cost start at zero, so any ESTGERAL found later comes only from the lines
// posted by the test.
void addProducts(TestShop& app)
{
    for (const QString code : {"000001", "000002", "000003"})
        app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO) VALUES (GEN_ID(PRODUTO, 1), :C, 'P', 0, 0)",
                 {{"C", code}});
}

// Gives every line the same cost and sale price and no order item. A test that needs an order item
// or an NF-e line sets it afterwards.
PendingLine lineOf(const QString& code, double quantity)
{
    return {.code = code, .name = "P", .quantity = quantity, .cost = 2.5, .salePrice = 4.0, .order = std::nullopt};
}

} // namespace

// The request tests need no database; the run and the order import each work on a fresh TestShop.
class ListPostingTest : public QObject {
    Q_OBJECT

private slots:
    void lineRequests_data()
    {
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<QString>("document");
        QTest::addColumn<PostingKind>("kind");
        QTest::addColumn<QString>("history");
        QTest::addColumn<std::optional<int>>("number");
        // The blank before 123 is dropped both in the history and in the number.
        QTest::newRow("receipt, invoice number")
            << true << " 123" << PostingKind::ReceiptLine << "NF:123 OBS:PEDIDO 4" << std::optional<int>(123);
        // The document still appears in the history as typed, but the posting's number stays empty
        // because 12A can't be read as one.
        QTest::newRow("receipt, document that is no number")
            << true << "12A" << PostingKind::ReceiptLine << "NF:12A OBS:PEDIDO 4" << std::optional<int>();
        QTest::newRow("issue, document number")
            << false << "77" << PostingKind::IssueLine << "NF:77 OBS:PEDIDO 4" << std::optional<int>(77);
        // Without a document the NF part is left out, while the blank before OBS remains, so the
        // history begins with a space.
        QTest::newRow("issue without document")
            << false << "" << PostingKind::IssueLine << " OBS:PEDIDO 4" << std::optional<int>();
    }
    void lineRequests()
    {
        QFETCH(bool, receipt);
        QFETCH(QString, document);
        QFETCH(PostingKind, kind);
        QFETCH(QString, history);
        QFETCH(std::optional<int>, number);
        const PendingLine line = lineOf("000002", 3);
        // The two headers name their free text differently, observation for a receipt and history
        // for an issue, but both end up after OBS: in the posting's history.
        const PostingRequest request = receipt
            ? receiptLineRequest({.date = kDate, .document = document, .observation = "PEDIDO 4", .supplier = 5}, line)
            : issueLineRequest(
                {.date = kDate, .document = document, .history = "PEDIDO 4", .costCentre = 8, .client = 9}, line);
        QCOMPARE(request.kind, kind);
        QCOMPARE(request.productCode, QString("000002"));
        QCOMPARE(request.date, std::optional<QDate>(kDate));
        QCOMPARE(request.quantity, 3.0);
        QCOMPARE(request.history, history);
        QCOMPARE(request.document, number);
        // A receipt carries the line's cost and sale price and its supplier; an issue its parties, at the product's
        // cost.
        QCOMPARE(request.unitCost, receipt ? std::optional<double>(2.5) : std::nullopt);
        QCOMPARE(request.salePrice, receipt ? std::optional<double>(4.0) : std::nullopt);
        QCOMPARE(request.supplier, receipt ? std::optional<int>(5) : std::nullopt);
        QCOMPARE(request.costCentre, receipt ? std::nullopt : std::optional<int>(8));
        QCOMPARE(request.client, receipt ? std::nullopt : std::optional<int>(9));
    }

    // The line carrying an order item that waits no more, or an NF-e line received before, is refused: the lines
    // before it are posted and dropped, it and the lines after it are not. Lines of an NF-e record theirs.
    void theRunStopsAtTheFirstRefusal_data()
    {
        QTest::addColumn<int>("refused"); // the line, counted from 1, that carries an item no longer waiting; 0 none
        QTest::addColumn<int>("posted");
        QTest::addColumn<bool>("fromInvoice"); // the lines come from an NF-e, not an order
        QTest::newRow("every line posted") << 0 << 3 << false;
        QTest::newRow("first line refused") << 1 << 0 << false;
        QTest::newRow("middle line refused") << 2 << 1 << false;
        QTest::newRow("last line refused") << 3 << 2 << false;
        QTest::newRow("every NF-e line posted") << 0 << 3 << true;
        QTest::newRow("NF-e line received before, first") << 1 << 0 << true;
        QTest::newRow("NF-e line received before, middle") << 2 << 1 << true;
    }
    void theRunStopsAtTheFirstRefusal()
    {
        QFETCH(int, refused);
        QFETCH(int, posted);
        QFETCH(bool, fromInvoice);
        TestShop app;
        addProducts(app);
        // Quantities 1, 2 and 3 differ so that the counters show which lines were posted.
        std::vector<PendingLine> lines{lineOf("000001", 1), lineOf("000002", 2), lineOf("000003", 3)};
        const QString key(44, u'3');
        // The flag in the loop condition makes this do nothing for order lines. The three lines
        // share one access key and differ by item number, 1 to 3, so a line is told apart by key
        // and item together.
        for (int n = 0; fromInvoice && n < 3; ++n)
            lines[std::size_t(n)].invoice =
                ReceivedInvoiceLine{.accessKey = key, .item = n + 1, .supplier = 5, .supplierItemCode = "A-1"};
        // An NF-e line is refused by recording its key and item as received beforehand. Otherwise
        // the line is given an item of order 77, which this test never adds, so nothing is waiting
        // under it. The refused line counts from 1, hence the - 1 for the index.
        if (refused > 0 && fromInvoice)
            receiveInvoiceLine(app.connection(), key, refused, kDate, 0);
        else if (refused > 0)
            lines[std::size_t(refused - 1)].order = ReceivedOrderItem{.order = 77, .item = 1};
        StockPosting posting(app.connection());
        int dropped = 0;
        // The first callback turns a line into its posting request; the second is called once for
        // each line posted, which is where a caller would drop it from its list.
        const ListPostingOutcome outcome = postListLines(
            posting, lines,
            [](const PendingLine& line) {
                return receiptLineRequest({.date = kDate, .document = "1", .observation = {}, .supplier = 5}, line);
            },
            [&] { ++dropped; });
        QCOMPARE(outcome.postedLines, posted);
        QCOMPARE(dropped, posted);
        // A refusal is reported by line number, counted from 1, with 0 when the run went through
        // to the end.
        QCOMPARE(outcome.complete(), refused == 0);
        QCOMPARE(outcome.refusedLine, refused);
        QCOMPARE(bool(outcome.refusal), refused > 0);
        // A refused line is an expected outcome and must not be reported as an interrupted run.
        QVERIFY(!outcome.interrupted);
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC"), posted);
        // Each posted NF-e line records itself, and a refused one adds the row put in beforehand:
        // with the middle line refused that makes 1 + 1 = 2. Order lines record nothing here.
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM NFERECEBIDA"), fromInvoice ? posted + (refused > 0 ? 1 : 0) : 0);
        for (int n = 0; n < 3; ++n)
            QCOMPARE(app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = :C", {{"C", lines[std::size_t(n)].code}})
                         .toDouble(),
                     n < posted ? lines[std::size_t(n)].quantity : 0.0);
    }

    // An order brings the items still waiting, at their cost with the IPI on it, each carrying its item; what was
    // received before is counted.
    void anOrderBringsItsWaitingItems_data()
    {
        QTest::addColumn<int>("receivedBefore");
        QTest::addColumn<QString>("said");
        // Zero takes the plural in Portuguese here; only one item takes the singular.
        QTest::newRow("nothing received") << 0 << "0 itens deste pedido já foram recebidos";
        QTest::newRow("one received") << 1 << "1 item deste pedido já foi recebido";
        QTest::newRow("two received") << 2 << "2 itens deste pedido já foram recebidos";
    }
    void anOrderBringsItsWaitingItems()
    {
        QFETCH(int, receivedBefore);
        QFETCH(QString, said);
        TestShop app;
        addProducts(app);
        addOrder(app, 9, 5);
        // The last figure is the IPI percentage and the one before it the cost, so the three items
        // should come in at 10, 11 and 21.
        addOrderItem(app, 9, "000001", 3, 10.0, 0);
        addOrderItem(app, 9, "000002", 4, 10.0, 10);
        addOrderItem(app, 9, "000003", 5, 20.0, 5);
        // Read before anything is received, so it holds all three items and serves as the
        // reference for the ids expected below.
        const std::vector<OrderItem> items = readOrderItems(app.connection(), 9);
        StockPosting posting(app.connection());
        // Receives the first items through the same posting that a receipt uses, instead of
        // changing the order's rows by hand.
        for (int n = 0; n < receivedBefore; ++n)
            postReceivingOrderItem(
                posting,
                receiptLineRequest({.date = kDate, .document = "1", .observation = {}, .supplier = 5},
                                   lineOf(items[std::size_t(n)].code, items[std::size_t(n)].quantity)),
                {.order = 9, .item = items[std::size_t(n)].id});

        const std::optional<ImportedOrder> imported = importOrder(app.connection(), 9);
        // QVERIFY leaves the test on failure, so the lines below can dereference the result.
        QVERIFY(imported);
        QCOMPARE(imported->supplier, 5);
        QCOMPARE(imported->note, QString("Pedido n.9"));
        QCOMPARE(imported->receivedBefore, receivedBefore);
        QCOMPARE(receivedBeforeText(imported->receivedBefore), said);
        const double costs[] = {10.0, 11.0, 21.0};
        QCOMPARE(int(imported->lines.size()), 3 - receivedBefore);
        // The items already received come first and are missing from the import, so the reference
        // is shifted by their number. With one received, the first imported line is items[1], at a
        // cost of 11.
        for (std::size_t n = 0; n < imported->lines.size(); ++n) {
            const PendingLine& line = imported->lines[n];
            const OrderItem& item = items[n + std::size_t(receivedBefore)];
            QCOMPARE(line.code, item.code);
            QCOMPARE(line.quantity, item.quantity);
            QCOMPARE(line.cost, costs[n + std::size_t(receivedBefore)]);
            // An order gives no sale price, so the line must leave it empty and not carry a zero.
            QVERIFY(!line.salePrice);
            QVERIFY(line.order);
            QCOMPARE(line.order->order, 9);
            QCOMPARE(line.order->item, item.id);
        }
        // Order 10 was never added: an unknown order gives no value, which differs from a known
        // order with no lines left.
        QVERIFY(!importOrder(app.connection(), 10));
    }
};

ZELMAR_TEST_MAIN(ListPostingTest)
#include "tst_list_posting.moc"
