/*
 * Checks stock posting against a test database: one movement adds a ledger row to ESTFIC and,
 * depending on its kind, updates the product's counters in PRODUTOS. The table-driven test seeds a
 * product and its earlier ledger rows, posts one request, then reads both tables back and compares
 * them with the expected state. Other tests cover unknown products, undoing a failed posting, and
 * starting again after a conflict with a second connection. The balance, average cost, rounding
 * and text rules behind a posting are also tested directly. Each test that needs a database
 * creates its own TestShop, so no rows pass from one test to the next.
 */
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "ledger/LedgerBalance.h"
#include "ledger/StockPosting.h"
#include "support/Attachments.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QSemaphore>
#include <QThread>

#include <cmath>
#include <optional>

using namespace zelmar;
using namespace zelmar::test;

namespace {

using Number = std::optional<double>;

// An empty Number stands for NULL in the column, which the tests keep apart from 0.
struct ProductState {
    Number stock, average, cost, sale, minimum; // ESTGERAL, MEDIO, CUSTO, VALOR, MINIMO
};

// An earlier movement, seeded before the posting under test. Without a date, DATA is NULL; such a
// row is left out of the balance to date but counted in the full balance.
struct LedgerRow {
    std::optional<QDate> date;
    Number entry, exit;
};

// What one posting must leave behind and report. S is the ledger balance before the movement; it
// is empty for the kinds that report none, here KitEntry, IssueLine and InitialStock.
struct Expected {
    Number entry, exit, value;  // the new ledger row: ENTRADA, SAIDA, VALOR
    ProductState product;       // counters afterwards (MINIMO unused)
    Number figure;              // S
    Number warningStock;        // the figure after "Estoque atual: ", when a warning is due
};

// ESTGERAL in the product and the balance of the ledger rows are seeded separately and may
// disagree, which shows which of the two a rule reads.
struct PostingCase {
    ProductState product;
    QList<LedgerRow> ledger;
    PostingRequest request;
    Expected expected;
};

// An invalid QVariant is bound as NULL, so an empty Number reaches the database as NULL and not as
// 0.
QVariant toVariant(Number n) { return n ? QVariant(*n) : QVariant(); }

Number toNumber(const QVariant& v) { return v.isNull() ? Number() : Number(v.toDouble()); }

// Members left out of the state are stored as NULL, so passing {} gives a product with a code and
// no counters at all.
void addProduct(TestShop& app, const QString& code, const ProductState& p)
{
    app.exec("INSERT INTO PRODUTOS (ID, CODIGO, ESTGERAL, MEDIO, CUSTO, VALOR, MINIMO) "
             "VALUES (GEN_ID(PRODUTO, 1), :C, :E, :M, :CU, :V, :MI)",
             {{"C", code}, {"E", toVariant(p.stock)}, {"M", toVariant(p.average)}, {"CU", toVariant(p.cost)},
              {"V", toVariant(p.sale)}, {"MI", toVariant(p.minimum)}});
}

void addLedgerRow(TestShop& app, const QString& code, const LedgerRow& row)
{
    app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA) VALUES (GEN_ID(ESTFIC, 1), :C, :D, :E, :S)",
             {{"C", code}, {"D", row.date ? QVariant(*row.date) : QVariant()}, {"E", toVariant(row.entry)},
              {"S", toVariant(row.exit)}});
}

// The column name is put into the text because SQL parameters can stand only for values; the code
// is bound as usual.
QVariant productValue(TestShop& app, const QString& column, const QString& code = "000001")
{
    return app.scalar(QString("SELECT %1 FROM PRODUTOS WHERE CODIGO = :C").arg(column), {{"C", code}});
}

// A movement of product 000001 dated today. A cost or sale price left out stays empty, which is
// different from passing 0.
PostingRequest request(PostingKind kind, double quantity, Number cost = {}, Number sale = {})
{
    PostingRequest r;
    r.kind = kind;
    r.productCode = "000001";
    r.date = QDate::currentDate();
    r.history = "MOVIMENTO";
    r.quantity = quantity;
    r.unitCost = cost;
    r.salePrice = sale;
    return r;
}

const QDate today = QDate::currentDate();
// An entry dated well between 2001 and today, so it counts in the balance to date as well as in
// the full one.
LedgerRow in2020(double q) { return {QDate(2020, 5, 1), q, {}}; }

} // namespace

namespace QTest {
// QCOMPARE calls this to print a mismatch. Seventeen digits keep any two different doubles apart
// in the message, and the copy is made with qstrdup because QTest frees the text with delete[].
template <>
char* toString(const std::optional<double>& value)
{
    return qstrdup(value ? QByteArray::number(*value, 'g', 17).constData() : "NULL");
}
} // namespace QTest

// Both types travel through QTest's data table as variants, so addColumn and QFETCH need them
// registered as metatypes.
Q_DECLARE_METATYPE(PostingCase)
Q_DECLARE_METATYPE(std::optional<double>)

class StockPostingTest : public QObject {
    Q_OBJECT

private slots:
    void postingChangesLedgerAndCounters_data()
    {
        using K = PostingKind;
        QTest::addColumn<PostingCase>("c");
        // product {ESTGERAL, MEDIO, CUSTO, VALOR, MINIMO}; expected {ENTRADA, SAIDA, VALOR, counters, S, warning}
        QTest::newRow("entry averages the cost: 1,50")
            << PostingCase{{10, 1.0, 1.0, 5, 0}, {in2020(10)}, request(K::Entry, 10, 2.0),
                           {10, {}, 2.0, {20, 1.5, 2.0, 5, {}}, 10, {}}};
        // S is -5 and 5 come in, so the divisor S + q is 0 and there is no average: MEDIO keeps
        // 1.25, while CUSTO still takes the new 3.0.
        QTest::newRow("entry with balance -5 leaves MEDIO")
            << PostingCase{{-5, 1.25, 1.0, {}, 0}, {{QDate(2020, 5, 1), {}, 5}}, request(K::Entry, 5, 3.0),
                           {5, {}, 3.0, {0, 1.25, 3.0, {}, {}}, -5, {}}};
        QTest::newRow("entry with balance 0 takes c")
            << PostingCase{{{}, 7.0, {}, {}, {}}, {}, request(K::Entry, 4, 2.5), {4, {}, 2.5, {4, 2.5, 2.5, {}, {}}, 0, {}}};
        // The ledger balance 0.96 is rounded to 1.0 before averaging: (1 x 2 + 1 x 4) / 2 = 3.0.
        // Unrounded it would give about 3.02.
        QTest::newRow("entry uses the balance as shown, one decimal")
            << PostingCase{{1, 2.0, 2.0, {}, 0}, {in2020(0.96)}, request(K::Entry, 1, 4.0),
                           {1, {}, 4.0, {2, 3.0, 4.0, {}, {}}, 1.0, {}}};
        // 7 - 3 = 4 is under the minimum of 5. The next case stops at 8 - 3 = 5, equal to the
        // minimum, and gives no warning.
        QTest::newRow("exit below the minimum warns with 4")
            << PostingCase{{7, 1.0, 1.2345, 3, 5}, {in2020(7)}, request(K::Exit, 3, 1.2345),
                           {{}, 3, 1.2345, {4, 1.0, 1.2345, 3, {}}, 7, 4}};
        QTest::newRow("exit to exactly the minimum does not warn")
            << PostingCase{{8, 1.0, 1.0, {}, 5}, {in2020(8)}, request(K::Exit, 3, 1.0),
                           {{}, 3, 1.0, {5, 1.0, 1.0, {}, {}}, 8, {}}};
        QTest::newRow("exit beyond the stock goes negative")
            << PostingCase{{2, {}, {}, {}, {}}, {in2020(2)}, request(K::Exit, 5, 0.0),
                           {{}, 5, 0.0, {-3, {}, {}, {}, {}}, 2, {}}};
        // VALOR is the product's own CUSTO of 4.5, not the 9.0 in the request, and neither
        // ESTGERAL nor the costs move.
        QTest::newRow("kit entry row carries the component cost only")
            << PostingCase{{3, 1.0, 4.5, 6, 0}, {in2020(3)}, request(K::KitEntry, 1.5, 9.0),
                           {1.5, {}, 4.5, {3, 1.0, 4.5, 6, {}}, {}, {}}};
        QTest::newRow("kit exit warns but keeps the counters")
            << PostingCase{{3, 1.0, 4.5, 6, 2}, {in2020(3)}, request(K::KitExit, 1.5),
                           {{}, 1.5, 4.5, {3, 1.0, 4.5, 6, {}}, 3, 1.5}};
        // 2.96 - 1.5 = 1.46 is under the minimum of 1.5. Rounded to 3.0 first, the balance would
        // leave exactly 1.5 and no warning.
        QTest::newRow("kit exit warns on the component's balance as computed, not rounded")
            << PostingCase{{3, 1.0, 4.5, 6, 1.5}, {in2020(2.96)}, request(K::KitExit, 1.5),
                           {{}, 1.5, 4.5, {3, 1.0, 4.5, 6, {}}, 2.96, 1.46}};
        QTest::newRow("kit exit of a component without a cost posts VALOR 0")
            << PostingCase{{3, {}, {}, {}, 0}, {in2020(3)}, request(K::KitExit, 1), {{}, 1, 0.0, {3, {}, {}, {}, {}}, 3, {}}};
        // The missing cost counts as 0 in the average too: (2 x 4 + 2 x 0) / 4 = 2.0, and CUSTO
        // becomes 0. An exit without a cost, in the next case, leaves MEDIO and CUSTO alone.
        QTest::newRow("entry without a cost posts VALOR 0, as the counters take it")
            << PostingCase{{2, 4.0, 4.0, {}, 0}, {in2020(2)}, request(K::Entry, 2), {2, {}, 0.0, {4, 2.0, 0.0, {}, {}}, 2, {}}};
        QTest::newRow("exit without a cost posts VALOR 0")
            << PostingCase{{2, 4.0, 4.0, {}, 0}, {in2020(2)}, request(K::Exit, 1), {{}, 1, 0.0, {1, 4.0, 4.0, {}, {}}, 2, {}}};
        // The 1999 row and the undated row both count here: 3 + 1.0004 = 4.0004, shown as 4.000.
        // The average is then (4 x 1 + 4 x 3) / 8 = 2.0, and the sale price 9.9 replaces VALOR in
        // the product.
        QTest::newRow("receipt line: full balance to three decimals, sale price")
            << PostingCase{{0, 1.0, 1.0, 2, 0}, {{QDate(1999, 1, 1), 3, {}}, {{}, 1.0004, {}}},
                           request(K::ReceiptLine, 4, 3.0, 9.9), {4, {}, 3.0, {4, 2.0, 3.0, 9.9, {}}, 4.0, {}}};
        QTest::newRow("receipt line without a sale price keeps VALOR")
            << PostingCase{{0, {}, {}, 2, 0}, {}, request(K::ReceiptLine, 2, 3.0), {2, {}, 3.0, {2, 3.0, 3.0, 2, {}}, 0, {}}};
        // The stock ends at -2 with a minimum of 5, yet this kind gives no warning, and the 7.0 in
        // the request is not written to the row.
        QTest::newRow("issue line: no VALOR, no warning")
            << PostingCase{{1, 1.0, 1.0, {}, 5}, {in2020(1)}, request(K::IssueLine, 3, 7.0),
                           {{}, 3, {}, {-2, 1.0, 1.0, {}, {}}, {}, {}}};
        // ESTGERAL is replaced, not added to: 50 becomes 10, whatever the ledger held before.
        QTest::newRow("initial stock sets ESTGERAL")
            << PostingCase{{50, 1.0, 1.0, {}, 0}, {in2020(1)}, request(K::InitialStock, 10),
                           {10, {}, {}, {10, 1.0, 1.0, {}, {}}, {}, {}}};
    }

    void postingChangesLedgerAndCounters()
    {
        QFETCH(PostingCase, c);
        TestShop app;
        addProduct(app, "000001", c.product);
        addProduct(app, "000002", {100, 9.0, 9.0, 9, 0}); // a neighbour the posting must not touch
        for (const LedgerRow& row : c.ledger)
            addLedgerRow(app, "000001", row);
        // Cases seed different numbers of ledger rows, so the check below is for exactly one more
        // than before.
        const int rowsBefore = app.scalar("SELECT COUNT(*) FROM ESTFIC").toInt();

        const PostingResult result = StockPosting(app.connection()).post(c.request);

        QVERIFY(result.productFound);
        QCOMPARE(result.attempts, 1);
        QCOMPARE(result.stockFigure, c.expected.figure);
        QCOMPARE(result.minimumWarning.has_value(), c.expected.warningStock.has_value());
        if (result.minimumWarning)
            QCOMPARE(result.minimumWarning->stockAfter, *c.expected.warningStock);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(), rowsBefore + 1);
        // The id returned by the posting picks out the new row among the seeded ones.
        const QVariantMap id{{"ID", result.ledgerId}};
        QCOMPARE(toNumber(app.scalar("SELECT ENTRADA FROM ESTFIC WHERE ID = :ID", id)), c.expected.entry);
        QCOMPARE(toNumber(app.scalar("SELECT SAIDA FROM ESTFIC WHERE ID = :ID", id)), c.expected.exit);
        QCOMPARE(toNumber(app.scalar("SELECT VALOR FROM ESTFIC WHERE ID = :ID", id)), c.expected.value);
        // Initial stock writes its own fixed text and ignores the history in the request.
        const QString history = c.request.kind == PostingKind::InitialStock ? "Estoque Inicial" : "MOVIMENTO";
        QCOMPARE(app.scalar("SELECT HISTORICO FROM ESTFIC WHERE ID = :ID", id).toString(), history);
        QCOMPARE(toNumber(productValue(app, "ESTGERAL")), c.expected.product.stock);
        QCOMPARE(toNumber(productValue(app, "MEDIO")), c.expected.product.average);
        QCOMPARE(toNumber(productValue(app, "CUSTO")), c.expected.product.cost);
        QCOMPARE(toNumber(productValue(app, "VALOR")), c.expected.product.sale);
        QCOMPARE(productValue(app, "ESTGERAL", "000002").toDouble(), 100.0);
    }

    // The code is stored without its surrounding blanks, a missing date as NULL, and the supplier
    // goes into PEDIDO. The history is 11 + 40 = 51 characters long and is cut to its first 30.
    void rowCarriesTheMovementsReferences()
    {
        TestShop app;
        addProduct(app, "AB-10", {});
        PostingRequest r = request(PostingKind::IssueLine, 1);
        r.productCode = "  AB-10 ";
        r.date.reset();
        r.history = QString("NF:123 OBS:") + QString(40, 'X');
        r.document = 123;
        r.client = 45;
        r.costCentre = 6;
        r.supplier = 7;
        const int id = StockPosting(app.connection()).post(r).ledgerId;
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE ID = :ID AND CODIGO = 'AB-10' AND DATA IS NULL "
                            "AND NFISCAL = 123 AND CLIENTE = 45 AND CCUSTO = 6 AND PEDIDO = 7",
                            {{"ID", id}}).toInt(), 1);
        QCOMPARE(app.scalar("SELECT HISTORICO FROM ESTFIC WHERE ID = :ID", {{"ID", id}}).toString(),
                 r.history.left(30));
    }

    // The arguments are minimum, stock and quantity taken out. The minimum keeps its decimals,
    // with a comma, but the stock is shown whole: 1 - 0.4 = 0.6 appears as 1. With a minimum of 0
    // there is no warning even at -13.
    void minimumWarningText()
    {
        QCOMPARE(minimumStockCheck(5, 7, 3)->message(),
                 QString("Produto com estoque inferior ao menimo. \rmenimo: 5   Estoque atual: 4"));
        QCOMPARE(minimumStockCheck(2.5, 1, 0.4)->message(),
                 QString("Produto com estoque inferior ao menimo. \rmenimo: 2,5   Estoque atual: 1"));
        QVERIFY(!minimumStockCheck(0, -10, 3));
    }

    // The document number is trimmed. An issue with a blank number drops the NF part but keeps the
    // blank before OBS.
    void historiesOfReceiptsAndIssues()
    {
        QCOMPARE(receiptHistory(" 123 ", "X"), QString("NF:123 OBS:X"));
        QCOMPARE(issueHistory(" 123 ", "X"), QString("NF:123 OBS:X"));
        QCOMPARE(issueHistory("   ", "X"), QString(" OBS:X"));
    }

    // A missing product does not stop the posting: the movement is still recorded, and
    // productFound tells the caller that no counters were updated.
    void unknownProductGetsOnlyTheLedgerRow()
    {
        TestShop app;
        const PostingResult result = StockPosting(app.connection()).post(request(PostingKind::ReceiptLine, 2, 1.0));
        QVERIFY(!result.productFound);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000001'").toInt(), 1);
    }

    // A kit posting takes its cost from the product. With no product to read, VALOR is 0 and not
    // NULL, and there is no minimum to warn about.
    void unknownKitComponentGetsItsRowAtCostZero()
    {
        TestShop app;
        const PostingResult result = StockPosting(app.connection()).post(request(PostingKind::KitExit, 2));
        QVERIFY(!result.productFound);
        QVERIFY(!result.minimumWarning);
        QCOMPARE(app.scalar("SELECT SAIDA FROM ESTFIC WHERE CODIGO = '000001'").toDouble(), 2.0);
        QCOMPARE(toNumber(app.scalar("SELECT VALOR FROM ESTFIC WHERE CODIGO = '000001'")), Number(0.0));
    }

    // The balance to date runs from 1 January 2001 through the given day, both included, and skips
    // undated rows: entries 10 + 0.5, exits 4 + 1.5, balance 5. The full balance takes every row
    // of the product: 1160.5 - 5.5 = 1155.
    void balancesCountTheirRows()
    {
        TestShop app;
        const QList<LedgerRow> rows{{QDate(2000, 12, 31), 1000, {}}, {QDate(2001, 1, 1), 10, {}},
                                    {today, {}, 4}, {today.addDays(1), 100, {}}, {{}, 50, {}}, {today, 0.5, 1.5}};
        for (const LedgerRow& row : rows)
            addLedgerRow(app, "000001", row);
        addLedgerRow(app, "000002", {today, 7, {}});
        const LedgerSums toDate = ledgerSumsToDate(app.connection(), "000001", today);
        QCOMPARE(toDate.entries, 10.5);
        QCOMPARE(toDate.exits, 5.5);
        QCOMPARE(toDate.balance(), 5.0);
        QCOMPARE(fullLedgerSums(app.connection(), "000001").balance(), 1155.0);
        QCOMPARE(fullLedgerSums(app.connection(), "000009").balance(), 0.0);
    }

    // The product update fails after the ledger row went in: the whole posting is undone.
    void failedProductUpdateLeavesNothing()
    {
        TestShop app;
        addProduct(app, "000001", {10, 1.0, 1.0, {}, 0});
        app.exec("CREATE EXCEPTION PRODUCT_LOCKED 'produto bloqueado'");
        // The trigger refuses only updates that change ESTGERAL, so the product can be seeded and
        // the entry of 5 is what sets it off.
        app.exec("CREATE TRIGGER PRODUTOS_REFUSE FOR PRODUTOS BEFORE UPDATE AS "
                 "BEGIN IF (NEW.ESTGERAL <> OLD.ESTGERAL) THEN EXCEPTION PRODUCT_LOCKED; END");
        try {
            StockPosting(app.connection()).post(request(PostingKind::Entry, 5, 2.0));
            QFAIL("the posting was reported as done");
        } catch (const DatabaseError& error) {
            // The exception's own text must arrive in the error, which proves that the trigger
            // stopped the posting and not some other failure.
            QVERIFY2(error.text().contains("produto bloqueado"), qPrintable(error.text()));
        }
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(), 0);
        QCOMPARE(productValue(app, "ESTGERAL").toDouble(), 10.0);
        QCOMPARE(productValue(app, "CUSTO").toDouble(), 1.0);
    }

    // Another workstation holds the product row and commits while this posting waits for it.
    void conflictStartsThePostingAgain_data()
    {
        QTest::addColumn<int>("maxAttempts");
        QTest::addColumn<bool>("posted");
        // With 50 attempts the posting gets through after the other commit; with 1 the first
        // conflict is final and reaches the caller as an error.
        QTest::newRow("retried") << 50 << true;
        QTest::newRow("bound reached") << 1 << false;
    }

    void conflictStartsThePostingAgain()
    {
        QFETCH(int, maxAttempts);
        QFETCH(bool, posted);
        TestShop app;
        addProduct(app, "000001", {10, 1.0, 1.0, {}, 0});
        const QString database = app.connection().databaseName();
        // Read before the thread starts, so that the thread can look for this attachment among
        // those waiting without touching the main thread's connection.
        const qint64 posting = attachmentOf(app.connection());

        QSemaphore locked;
        bool postingWaited = false;
        // The thread opens its own connection and keeps its update uncommitted until the posting
        // is seen waiting for that row. Committing earlier could let the posting go through
        // without any conflict.
        QThread* other = QThread::create([&] {
            Connection second;
            openDatabase(second, database);
            Transaction transaction(second);
            second.execute("UPDATE PRODUTOS SET ESTGERAL = ESTGERAL + 1 WHERE CODIGO = '000001'");
            locked.release();
            postingWaited = waitUntilWaitingForRow(database, posting, "PRODUTOS");
            transaction.commit();
        });
        other->start();
        // Blocks until the other transaction holds the row; otherwise the posting could finish
        // before there is anything to collide with.
        locked.acquire();
        std::optional<PostingResult> result;
        try {
            result = StockPosting(app.connection(), maxAttempts).post(request(PostingKind::Entry, 5, 2.0));
        } catch (const DatabaseError& error) {
            QVERIFY2(error.isUpdateConflict(), qPrintable(error.text()));
        }
        // The thread writes postingWaited, so it must have ended before that flag is read below.
        other->wait();
        delete other;

        QVERIFY2(postingWaited, "the posting never waited for the held row");
        QCOMPARE(result.has_value(), posted);
        if (posted)
            QVERIFY(result->attempts > 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(), posted ? 1 : 0);
        // The other side's 10 + 1 = 11 stays in both cases. A retry must add to that new value,
        // giving 11 + 5 = 16; a stale read would give 15 and lose the other update.
        QCOMPARE(productValue(app, "ESTGERAL").toDouble(), posted ? 16.0 : 11.0);
    }

    // The rule is (average x stock + cost x quantity) / (stock + quantity). Negative stock goes in
    // as it is: (1 x -2 + 3 x 4) / 2 = 5. A divisor of 0 gives no average, even when stock and
    // quantity are both 0.
    void averageCostRule_data()
    {
        QTest::addColumn<double>("average");
        QTest::addColumn<double>("stock");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("cost");
        QTest::addColumn<Number>("expected");
        QTest::newRow("weighted") << 1.0 << 10.0 << 10.0 << 2.0 << Number(1.5);
        QTest::newRow("stock 0 takes c") << 3.0 << 0.0 << 2.0 << 5.0 << Number(5.0);
        QTest::newRow("negative stock as written") << 1.0 << -2.0 << 4.0 << 3.0 << Number(5.0);
        QTest::newRow("q + S = 0") << 1.0 << -5.0 << 5.0 << 3.0 << Number();
        QTest::newRow("nothing at all") << 1.0 << 0.0 << 0.0 << 3.0 << Number();
    }

    void averageCostRule()
    {
        QFETCH(double, average);
        QFETCH(double, stock);
        QFETCH(double, quantity);
        QFETCH(double, cost);
        QFETCH(Number, expected);
        QCOMPARE(averageCost(average, stock, quantity, cost), expected);
    }

    // Halves move away from zero, on both sides of it. The double nearest 0.15 lies slightly below
    // it, so rounding the stored value would give 0.1; rounding the decimal digits as shown gives
    // 0.2.
    void shownRounding_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("half away from zero") << "0.0" << 2.25 << 2.3;
        QTest::newRow("negative half") << "0.0" << -2.25 << -2.3;
        QTest::newRow("three decimals") << "###0.000" << 1234.5675 << 1234.568;
        QTest::newRow("shown, not stored, digits") << "0.0" << 0.15 << 0.2;
    }

    void shownRounding()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(roundedAsShown(pattern, value), rounded);
    }
};

ZELMAR_TEST_MAIN(StockPostingTest)
#include "tst_stock_posting.moc"
