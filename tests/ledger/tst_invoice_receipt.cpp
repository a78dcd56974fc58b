// Receiving a supplier's electronic invoice over a real database: the supplier by its CNPJ, the items matched
// to products, each line posted by the receipt rules and recorded as received in its posting, once.
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/InvoiceRecords.h"
#include "ledger/InvoiceReceipt.h"
#include "support/Attachments.h"
#include "support/NfeFixtures.h"
#include "support/OrderRows.h"
#include "support/ProductRows.h"
#include "support/ShopDatabase.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QSemaphore>
#include <QThread>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// The first and third codes are also the EANs printed on the invoice items, which lets the match
// by code find them. The second can be reached only by a link or by hand.
const QString kAgua = QStringLiteral("7891234567895");
const QString kSuco = QStringLiteral("000020");
const QString kRefrigerante = QStringLiteral("7890000000017");
constexpr int kSupplier = 5;

// The products of the invoices from the water distributor: two whose code is their EAN, one that has another.
void addShop(TestShop& app)
{
    // The ledger row of 10 backs the counter of 10. Together with MEDIO 1.0 it is the starting
    // point of the average worked out in eachLineIsPostedAndRecorded.
    addProduct(app, {{"CODIGO", kAgua}, {"NOME", "AGUA 500"}, {"ESTGERAL", 10.0}, {"MEDIO", 1.0}, {"VALOR", 3.0}});
    addLedgerRow(app, kAgua, QDate(2026, 12, 1), 10);
    // Starts with no stock and no average cost, so after its first receipt MEDIO must be the unit
    // cost of that receipt.
    addProduct(app, {{"CODIGO", kSuco}, {"NOME", "SUCO UVA"}, {"ESTGERAL", 0.0}, {"MEDIO", 0.0}});
    addProduct(app, {{"CODIGO", kRefrigerante}, {"NOME", "COLA 2L"}, {"ESTGERAL", 0.0}, {"MEDIO", 0.0}});
    app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, CNPJ) VALUES (GEN_ID(FORNE, 1), :C, 'AGUA CLARA', "
             "'12.345.678/0001-95')",
             {{"C", kSupplier}});
}

PostingRequest requestFor(const NfeInvoice& invoice, const NfeItem& item, const QString& product)
{
    PostingRequest request;
    request.kind = PostingKind::ReceiptLine;
    request.productCode = product;
    // A fixed date that the tests look for again in the refusals and in NFERECEBIDA as 15/12/2026;
    // changing it here means changing those texts.
    request.date = QDate(2026, 12, 15);
    // The empty second argument leaves nothing after OBS:, which gives the history "NF:1235 OBS:"
    // checked below.
    request.history = receiptHistory(invoice.number, QString());
    request.quantity = item.quantity;
    request.unitCost = invoiceUnitCost(item);
    request.supplier = kSupplier;
    request.document = invoice.number.toInt();
    return request;
}

// Access key and item number together identify a received line. linkedByHand is false unless a
// test says the operator picked the product, and only then is the supplier's item code remembered.
ReceivedInvoiceLine lineOf(const NfeInvoice& invoice, const NfeItem& item, bool linkedByHand = false)
{
    return {.accessKey = invoice.accessKey,
            .item = item.number,
            .supplier = kSupplier,
            .supplierItemCode = item.code,
            .linkedByHand = linkedByHand};
}

// Takes a position counted from 0, whereas the item number recorded with the line counts from 1:
// index 0 of many-items.xml is item 1.
PostingResult receive(StockPosting& posting, const NfeInvoice& invoice, std::size_t index, const QString& product,
                      bool linkedByHand = false)
{
    const NfeItem& item = invoice.items.at(index);
    return postReceivingInvoiceLine(posting, requestFor(invoice, item, product), lineOf(invoice, item, linkedByHand));
}

// Returns the text of the refusal, or an empty string when the action goes through. The callers
// look for a phrase in it, so an action that wrongly succeeds fails the test. Exceptions of other
// types are not caught.
QString refusalOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ZelmarError& error) {
        return error.text();
    }
    return {};
}

} // namespace

class InvoiceReceiptTest : public QObject {
    Q_OBJECT

private slots:
    void unitCost_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("unitCost");
        // The expected costs are written as sums to show the rule: item value less discount, plus
        // the additions and IPI, over the quantity. The freight row gives 18 / 10 = 1.8 and the
        // IPI row 102 / 4 = 25.5.
        QTest::newRow("value over quantity") << QStringLiteral("one-item.xml") << 0 << 30.0 / 24;
        QTest::newRow("fractional quantity") << QStringLiteral("many-items.xml") << 1 << 40.0;
        QTest::newRow("discount off, freight on") << QStringLiteral("discount-freight.xml") << 0 << (20.0 - 3 + 1) / 10;
        QTest::newRow("IPI folded in") << QStringLiteral("ipi.xml") << 0 << (100.0 - 10 + 2 + 10) / 4;
        QTest::newRow("no IPI") << QStringLiteral("ipi.xml") << 1 << 5.0;
    }
    void unitCost()
    {
        QFETCH(QString, file);
        QFETCH(int, index);
        QFETCH(double, unitCost);
        // QCOMPARE compares doubles with a small relative tolerance, so the order of the sums in
        // invoiceUnitCost need not match the table to the last bit.
        QCOMPARE(invoiceUnitCost(nfeFixtureInvoice(file).items.at(std::size_t(index))), unitCost);
    }

    void supplierByCnpj_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("invoiceCnpj");
        QTest::addColumn<bool>("found");
        QTest::newRow("punctuated in the register") << "12.345.678/0001-95"
                                                    << "12345678000195" << true;
        QTest::newRow("digits in the register") << "12345678000195"
                                                << "12345678000195" << true;
        QTest::newRow("blanks and dashes") << " 12 345 678 0001-95"
                                           << "12345678000195" << true;
        QTest::newRow("another CNPJ") << "12.345.678/0001-96"
                                      << "12345678000195" << false;
        // Has 15 digits, the last 14 of which are the number sought. A search for the digits
        // anywhere in the column would find it; the whole number has to match.
        QTest::newRow("a CNPJ inside a longer number") << "912.345.678/0001-95"
                                                       << "12345678000195" << false;
    }
    void supplierByCnpj()
    {
        QFETCH(QString, stored);
        QFETCH(QString, invoiceCnpj);
        QFETCH(bool, found);
        TestShop app;
        // A supplier without a CNPJ stands before the one sought, so the lookup has to get past a
        // NULL. The different codes 3 and 8 tell which of the two was found.
        app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, CNPJ) VALUES (GEN_ID(FORNE, 1), 3, 'SEM CNPJ', NULL)");
        app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, CNPJ) VALUES (GEN_ID(FORNE, 1), 8, 'O DA NOTA', :CNPJ)",
                 {{"CNPJ", stored}});
        const std::optional<int> supplier = supplierByTaxId(app.connection(), invoiceCnpj);
        QCOMPARE(supplier.has_value(), found);
        // Dereferenced only when a match is expected; in the other rows the optional is empty.
        if (found)
            QCOMPARE(*supplier, 8);
    }

    void aSupplierIsMadeFromTheIssuer()
    {
        TestShop app;
        // The code 9 already in use makes the expected 10 the next free code, not merely the first
        // one given out.
        app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (GEN_ID(FORNE, 1), 9, 'OUTRO')");
        const NfeInvoice invoice = nfeFixtureInvoice(QStringLiteral("ipi.xml"));
        const int code = insertSupplierFromIssuer(app.connection(), invoice.issuer);
        QCOMPARE(code, 10);
        QCOMPARE(app.scalar("SELECT NOME FROM FORNECEDOR WHERE CODIGO = 10").toString(),
                 QStringLiteral("METALURGICA PONTE NOVA S/A"));
        QCOMPARE(app.scalar("SELECT ENDERECO FROM FORNECEDOR WHERE CODIGO = 10").toString(),
                 QStringLiteral("RUA DAS FLORES, 120"));
        QCOMPARE(app.scalar("SELECT CIDADE FROM FORNECEDOR WHERE CODIGO = 10").toString(), QStringLiteral("SAO PAULO"));
        QCOMPARE(app.scalar("SELECT ESTADO FROM FORNECEDOR WHERE CODIGO = 10").toString(), QStringLiteral("SP"));
        // Stored with punctuation, although the lookup is also given plain digits in other tests.
        QCOMPARE(app.scalar("SELECT CNPJ FROM FORNECEDOR WHERE CODIGO = 10").toString(),
                 QStringLiteral("98.765.432/0001-10"));
        QCOMPARE(app.scalar("SELECT ESTADUAL FROM FORNECEDOR WHERE CODIGO = 10").toString(),
                 QStringLiteral("110042490114"));
        // Closes the circle: the supplier just made must be found by the tax id of the same
        // issuer, or the next invoice from it would find no supplier.
        QCOMPARE(supplierByTaxId(app.connection(), invoice.issuer.taxId), std::optional<int>(10));
    }

    // The remembered link first, then the EAN as our code; a link to a product gone from the register is none.
    void matching_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("linkedTo");
        QTest::addColumn<QString>("product");
        // ItemMatch is carried as int in the table, and the test casts its result the same way
        // before comparing.
        QTest::addColumn<int>("match");
        QTest::newRow("EAN is our code") << 0 << QString() << kAgua << int(ItemMatch::SameCode);
        QTest::newRow("no GTIN, no link") << 1 << QString() << QString() << int(ItemMatch::None);
        QTest::newRow("linked") << 1 << kSuco << kSuco << int(ItemMatch::Linked);
        QTest::newRow("the link before the EAN") << 0 << kSuco << kSuco << int(ItemMatch::Linked);
        // addShop has no product 000099, so the link leads nowhere. With item 1, which has no
        // GTIN, nothing is left to match by; with item 2 in the next row the EAN still finds the
        // product.
        QTest::newRow("linked to a product gone") << 1 << QStringLiteral("000099") << QString() << int(ItemMatch::None);
        QTest::newRow("linked to a product gone, EAN ours")
            << 2 << QStringLiteral("000099") << kRefrigerante << int(ItemMatch::SameCode);
    }
    void matching()
    {
        QFETCH(int, index);
        QFETCH(QString, linkedTo);
        QFETCH(QString, product);
        TestShop app;
        addShop(app);
        const NfeItem item = nfeFixtureInvoice(QStringLiteral("many-items.xml")).items.at(std::size_t(index));
        // Rows with an empty linkedTo test an item this supplier has no link for.
        if (!linkedTo.isEmpty())
            linkSupplierItem(app.connection(), kSupplier, item.code, linkedTo);
        // Another supplier's link of the same item code is not this supplier's.
        linkSupplierItem(app.connection(), kSupplier + 1, item.code, kRefrigerante);
        // If the lookup ignored the supplier, the row without GTIN and link would come back as
        // kRefrigerante, through the link made for supplier 6.
        const MatchedItem matched = matchInvoiceItem(app.connection(), kSupplier, item);
        QTEST(int(matched.match), "match");
        // No product is compared as an empty string, the same value the table has for rows without
        // a match.
        QCOMPARE(matched.product ? matched.product->code : QString(), product);
    }

    // Every line posted by the receipt rules (ledger row, counters, MEDIO) and recorded with its ledger row.
    void eachLineIsPostedAndRecorded()
    {
        TestShop app;
        addShop(app);
        const NfeInvoice invoice = nfeFixtureInvoice(QStringLiteral("many-items.xml"));
        StockPosting posting(app.connection());
        // This result is kept for its ledgerId, by which the ledger row and the receipt record are
        // checked below.
        const PostingResult agua = receive(posting, invoice, 0, kAgua);
        receive(posting, invoice, 1, kSuco, true);
        receive(posting, invoice, 2, kRefrigerante);

        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC WHERE NFISCAL = 1235"), 3);
        const QVariantMap row{{"ID", agua.ledgerId}};
        QCOMPARE(app.scalar("SELECT ENTRADA FROM ESTFIC WHERE ID = :ID", row).toDouble(), 12.0);
        QCOMPARE(app.scalar("SELECT VALOR FROM ESTFIC WHERE ID = :ID", row).toDouble(), 1.25);
        // The supplier's code ends up in the ledger column PEDIDO, and the invoice number in
        // NFISCAL.
        QCOMPARE(app.scalar("SELECT PEDIDO FROM ESTFIC WHERE ID = :ID", row).toInt(), kSupplier);
        QCOMPARE(app.scalar("SELECT HISTORICO FROM ESTFIC WHERE ID = :ID", row).toString(),
                 QStringLiteral("NF:1235 OBS:"));
        // MEDIO: (S × MEDIO + q × c) / (S + q) with S = 10 at 1,00 and 12 at 1,25.
        QCOMPARE(productColumn(app, kAgua, "MEDIO").toDouble(), (10 * 1.0 + 12 * 1.25) / 22);
        QCOMPARE(productColumn(app, kAgua, "ESTGERAL").toDouble(), 22.0);
        QCOMPARE(productColumn(app, kAgua, "CUSTO").toDouble(), 1.25);
        // The receipt leaves VALOR at the 3.0 from addShop although the cost has changed.
        QCOMPARE(productColumn(app, kAgua, "VALOR").toDouble(), 3.0);
        // With no stock before, the formula leaves the cost itself: (0 + 2.5 × 40) / 2.5 = 40.
        QCOMPARE(productColumn(app, kSuco, "MEDIO").toDouble(), 40.0);
        QCOMPARE(productColumn(app, kSuco, "ESTGERAL").toDouble(), 2.5);
        QCOMPARE(productColumn(app, kRefrigerante, "MEDIO").toDouble(), 7.5);

        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM NFERECEBIDA WHERE CHAVE = :K", {{"K", invoice.accessKey}}), 3);
        // The record points to the ledger row of the same posting, which ties a received line to
        // its stock movement.
        QCOMPARE(app.scalar("SELECT ESTFIC FROM NFERECEBIDA WHERE CHAVE = :K AND ITEM = 1", {{"K", invoice.accessKey}})
                     .toInt(),
                 agua.ledgerId);
        // The record takes the date of the posting request, not the current date; the refusals
        // quote this date.
        QCOMPARE(app.scalar("SELECT DATA FROM NFERECEBIDA WHERE CHAVE = :K AND ITEM = 1", {{"K", invoice.accessKey}})
                     .toDate(),
                 QDate(2026, 12, 15));
        // Only the product picked by hand is remembered.
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM FORNEITEM"), 1);
        // This item has no GTIN, so it can only come back as Linked if the hand-picked product was
        // stored by the posting above.
        QCOMPARE(matchInvoiceItem(app.connection(), kSupplier, invoice.items.at(1)).match, ItemMatch::Linked);
    }

    // After an interruption only the lines not yet received come back; a fully received invoice is refused
    // with the date it was received on.
    void aReceivedLineDoesNotComeBack()
    {
        TestShop app;
        addShop(app);
        const NfeInvoice invoice = nfeFixtureInvoice(QStringLiteral("many-items.xml"));
        QCOMPARE(invoiceBacklog(app.connection(), invoice).waiting.size(), std::size_t(3));
        StockPosting posting(app.connection());
        // The middle line is received first, so that the lines left are 1 and 3. A backlog that
        // only counted received lines, or resumed after the last one, would get this wrong.
        receive(posting, invoice, 1, kSuco);

        const InvoiceBacklog backlog = invoiceBacklog(app.connection(), invoice);
        QCOMPARE(backlog.waiting.size(), std::size_t(2));
        QCOMPARE(backlog.waiting.at(0).number, 1);
        QCOMPARE(backlog.waiting.at(1).number, 3);
        // A single date reads "em"; two different dates turn into a range, as the refusal further
        // down shows.
        QCOMPARE(receivedDatesText(backlog.received), QStringLiteral("em 15/12/2026"));

        receive(posting, invoice, 0, kAgua);
        // The last line is posted two days later to give the invoice two receipt dates.
        PostingRequest later = requestFor(invoice, invoice.items.at(2), kRefrigerante);
        later.date = QDate(2026, 12, 17);
        postReceivingInvoiceLine(posting, later, lineOf(invoice, invoice.items.at(2)));
        // With no line left waiting, invoiceBacklog throws instead of returning an empty list.
        const QString refusal = refusalOf([&] { invoiceBacklog(app.connection(), invoice); });
        QVERIFY2(refusal.contains(QStringLiteral("A NF-e 1235 já foi recebida entre 15/12/2026 e 17/12/2026")),
                 qPrintable(refusal));
        // Another invoice of the supplier is not taken for this one.
        QCOMPARE(invoiceBacklog(app.connection(), nfeFixtureInvoice(QStringLiteral("one-item.xml"))).waiting.size(),
                 std::size_t(1));
    }

    // Two workstations that read the invoice before either posted: the second posting of a line is refused
    // whole, naming the date, and the stock counts it once.
    void aLineIsReceivedOnceAcrossWorkstations()
    {
        TestShop app;
        addShop(app);
        const NfeInvoice invoice = nfeFixtureInvoice(QStringLiteral("one-item.xml"));
        Connection other;
        openDatabase(other, app.database.path());
        // Both connections see the line as waiting before either posts, so the refusal has to come
        // from the posting itself and not from this earlier look.
        QCOMPARE(invoiceBacklog(app.connection(), invoice).waiting.size(), std::size_t(1));
        QCOMPARE(invoiceBacklog(other, invoice).waiting.size(), std::size_t(1));

        StockPosting here(app.connection());
        StockPosting there(other);
        receive(here, invoice, 0, kAgua);
        const QString refusal = refusalOf([&] { receive(there, invoice, 0, kAgua); });
        QVERIFY2(refusal.contains(QStringLiteral("já foi recebido em 15/12/2026")), qPrintable(refusal));
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC WHERE NFISCAL = 1234"), 1);
        // The 24 of the invoice are added to the stock of 10 once, giving 34; a second count would
        // give 58.
        QCOMPARE(productColumn(app, kAgua, "ESTGERAL").toDouble(), 10.0 + 24);

        // The table's key holds even for a writer that does not look first.
        QVERIFY_THROWS_EXCEPTION(
            ZelmarError,
            other.execute(
                QStringLiteral("INSERT INTO NFERECEBIDA (CHAVE, ITEM, DATA, ESTFIC) VALUES ('%1', 1, CURRENT_DATE, 0)")
                    .arg(invoice.accessKey)));
        other.close();
    }

    // Another workstation records the line while this posting is under way: the posting waits for its commit,
    // then the table's key refuses the second record, and nothing of this posting stays; the next look names the
    // date the other workstation received it on.
    void aLineRecordedMeanwhileElsewhereIsRefused()
    {
        TestShop app;
        addShop(app);
        const NfeInvoice invoice = nfeFixtureInvoice(QStringLiteral("one-item.xml"));
        const QString database = app.connection().databaseName();
        // Taken before the thread starts, so that the thread can watch for this very attachment to
        // be blocked.
        const qint64 posting = attachmentOf(app.connection());

        QSemaphore held;
        bool postingWaited = false;
        QThread* other = QThread::create([&] {
            Connection second;
            openDatabase(second, database);
            Transaction transaction(second);
            // Records item 1 without committing. The posting on the main connection cannot see
            // this row yet, so its own look finds nothing and it only meets the row when it writes
            // its record.
            receiveInvoiceLine(second, invoice.accessKey, 1, QDate(2026, 12, 20), 0);
            held.release();
            // The commit comes after the posting is seen waiting on NFERECEBIDA. An earlier commit
            // would let the posting read the record and give the ordinary refusal, which is a
            // different path.
            postingWaited = waitUntilWaitingForRow(database, posting, QStringLiteral("NFERECEBIDA"));
            transaction.commit();
        });
        other->start();
        held.acquire();
        StockPosting here(app.connection());
        const QString refusal = refusalOf([&] { receive(here, invoice, 0, kAgua); });
        // The thread uses local variables of this test by reference, so it has to end before
        // postingWaited is read and before they go out of scope.
        other->wait();
        delete other;

        QVERIFY2(postingWaited, "the posting never waited for the line held elsewhere");
        QVERIFY2(refusal.contains(QStringLiteral("acabou de ser recebido em outra estação")), qPrintable(refusal));
        // The posting writes its ledger row and its record in one transaction, so the refused
        // record takes the ledger row and the counter change back with it.
        QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC WHERE NFISCAL = 1234"), 0);
        QCOMPARE(productColumn(app, kAgua, "ESTGERAL").toDouble(), 10.0);
        // By now the other record is committed and visible, so the refusal can quote its date, the
        // 20th, and not the 15th of this request.
        const QString again = refusalOf([&] { receive(here, invoice, 0, kAgua); });
        QVERIFY2(again.contains(QStringLiteral("já foi recebido em 20/12/2026")), qPrintable(again));
    }
};

ZELMAR_TEST_MAIN(InvoiceReceiptTest)
#include "tst_invoice_receipt.moc"
