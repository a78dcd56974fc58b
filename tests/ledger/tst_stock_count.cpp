// A stock count over a real database: expected balances taken when it opens, quantities counted, and the
// adjustments posted in one transaction, or nothing.
#include "core/ZelmarError.h"
#include "ledger/LedgerBalance.h"
#include "ledger/StockCount.h"
#include "support/LedgerRows.h"
#include "support/ProductRows.h"
#include "support/ShopDatabase.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

// Lets the outcome be a column of the test data, which Qt Test keeps in QVariants.
Q_DECLARE_METATYPE(zelmar::CountedOutcome)

namespace {

// Yesterday, so that a row can be dated after the count and still not after today. A count dated
// later than today is refused.
const QDate kCountDate = QDate::currentDate().addDays(-1);

// Sums the ledger up to today and not to the count's date, so movements made while counting are
// included.
double balanceToday(TestShop& app, const QString& code)
{
    return ledgerSumsToDate(app.connection(), code, QDate::currentDate()).balance();
}

int count(TestShop& app, const QString& sql) { return app.scalar(sql).toInt(); }

StockCount readCount(TestShop& app, int number)
{
    const std::optional<StockCount> read = readStockCount(app.connection(), number);
    // A missing count is thrown as an error, so the tests can use the lines and header without
    // checking each time.
    if (!read)
        throw ZelmarError(QStringLiteral("no count %1").arg(number));
    return *read;
}

// Products of group 000001 and one of group 000002, each with a ledger balance of 10 and a counter out of line.
void addShop(TestShop& app)
{
    for (const QString& code : {QStringLiteral("000001"), QStringLiteral("000002")}) {
        // The counter says 99 while the ledger row below gives 10, so a test can tell which of the
        // two a result came from. MEDIO 2 and CUSTO 3 differ for the same reason.
        addProduct(
            app, ProductFixture{.code = code, .group = QStringLiteral("000001"), .cost = 3, .average = 2, .stock = 99});
        addLedger(app, {.code = code, .date = QDate(2026, 1, 5), .entry = 10.0});
    }
    // Here ledger and counter both say 5. The product is in the other group, so a count of group
    // 000001 must leave it as it is.
    addProduct(
        app,
        ProductFixture{.code = QStringLiteral("000003"), .group = QStringLiteral("000002"), .cost = 1, .stock = 5});
    addLedger(app, {.code = QStringLiteral("000003"), .date = QDate(2026, 1, 5), .entry = 5.0});
}

} // namespace

class StockCountTest : public QObject {
    Q_OBJECT

private slots:
    void differenceAndItsValue_data()
    {
        // Counted, average and cost are QVariants because each may be unset, which means something
        // other than 0 for the quantity counted.
        QTest::addColumn<double>("expected");
        QTest::addColumn<QVariant>("counted");
        QTest::addColumn<QVariant>("average");
        QTest::addColumn<QVariant>("cost");
        QTest::addColumn<double>("difference");
        QTest::addColumn<double>("unitValue");
        QTest::newRow("surplus at MEDIO") << 10.0 << QVariant(12.5) << QVariant(2.0) << QVariant(3.0) << 2.5 << 2.0;
        QTest::newRow("shortage at MEDIO") << 10.0 << QVariant(7.0) << QVariant(2.0) << QVariant(3.0) << -3.0 << 2.0;
        QTest::newRow("MEDIO unset: CUSTO") << 4.0 << QVariant(5.0) << QVariant() << QVariant(3.0) << 1.0 << 3.0;
        // A MEDIO of 0 is treated like an unset one: the piece is valued at CUSTO, 3.
        QTest::newRow("MEDIO 0: CUSTO") << 4.0 << QVariant(5.0) << QVariant(0.0) << QVariant(3.0) << 1.0 << 3.0;
        // A counted 0 is a count like any other and gives 0 - 4 = -4. Without MEDIO and CUSTO the
        // pieces are worth 0.
        QTest::newRow("neither: nothing") << 4.0 << QVariant(0.0) << QVariant() << QVariant() << -4.0 << 0.0;
        // The ledger may be below zero: counting 1 where -2 is expected is a surplus of 3.
        QTest::newRow("negative expected") << -2.0 << QVariant(1.0) << QVariant(1.5) << QVariant() << 3.0 << 1.5;
        // An uncounted line has no difference, rather than a shortage of all 10, but it still has
        // its unit value of 2.
        QTest::newRow("not counted: no difference") << 10.0 << QVariant() << QVariant(2.0) << QVariant() << 0.0 << 2.0;
    }
    void differenceAndItsValue()
    {
        QFETCH(double, expected);
        QFETCH(QVariant, counted);
        QFETCH(QVariant, average);
        QFETCH(QVariant, cost);
        QFETCH(double, difference);
        QFETCH(double, unitValue);
        // Turns an unset QVariant into an empty optional; a 0.0 is valid and stays a 0.
        const auto number = [](const QVariant& v) {
            return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
        };
        const StockCountLine line{"000001",        "PRODUTO",       "000001",    expected,
                                  number(counted), number(average), number(cost)};
        QCOMPARE(countDifference(line), difference);
        QCOMPARE(countUnitValue(line), unitValue);
        // The value keeps the sign of the difference: 3 pieces short at 2 each is -6.
        QCOMPARE(countDifferenceValue(line), difference * unitValue);
    }

    void totalsOfSurplusAndShortage()
    {
        // Surplus and shortage are summed apart and do not cancel out: 2 * 2 = 4 on one side and 3
        // * 5 = 15 on the other, both positive. The line that agrees adds to neither count, and
        // the uncounted one is reported separately.
        const std::vector<StockCountLine> lines{{"1", "", "", 10, 12.0, 2.0, {}}, // +2 at 2
                                                {"2", "", "", 10, 7.0, {}, 5.0},  // -3 at 5
                                                {"3", "", "", 10, 10.0, 2.0, {}}, // no difference
                                                {"4", "", "", 10, {}, 2.0, {}}};  // not counted
        const StockCountTotals totals = countTotals(lines);
        QCOMPARE(totals.adjusted, 2);
        QCOMPARE(totals.uncounted, 1);
        QCOMPARE(totals.surplus, 4.0);
        QCOMPARE(totals.shortage, 15.0);
    }

    // Each case counts product 000001 (ledger balance 10, MEDIO 2) of a count of group 000001; `since` is posted
    // on another connection while the count is open. After posting the product's balance is its count plus what
    // moved since, and its ESTGERAL (99 before) equals the ledger.
    void aCountPostsItsDifferences_data()
    {
        // One quantity per shelf on which product 000001 was found; an empty list means it was
        // never counted.
        QTest::addColumn<QList<double>>("shelves");
        QTest::addColumn<bool>("setToZero");
        QTest::addColumn<double>("since"); // entry above 0, exit below
        QTest::addColumn<double>("adjustment");
        QTest::addColumn<double>("balance");
        QTest::newRow("surplus") << QList<double>{12} << false << 0.0 << 2.0 << 12.0;
        QTest::newRow("shortage") << QList<double>{7.5} << false << 0.0 << -2.5 << 7.5;
        // 4 + 5 = 9 against the expected 10 gives an adjustment of -1. If the second quantity
        // replaced the first, it would be -5.
        QTest::newRow("two shelves add up") << QList<double>{4, 5} << false << 0.0 << -1.0 << 9.0;
        // With no quantity entered the product is set to 0, and the full expected 10 is posted as
        // an exit.
        QTest::newRow("uncounted set to 0") << QList<double>{} << true << 0.0 << -10.0 << 0.0;
        QTest::newRow("uncounted left as it is") << QList<double>{} << false << 0.0 << 0.0 << 10.0;
        // The count agrees with the 10 expected at opening, so nothing is adjusted. The exit of 3
        // stays in force and the balance ends at 7, not back at 10.
        QTest::newRow("an exit while counting is kept") << QList<double>{10} << false << -3.0 << 0.0 << 7.0;
        // 8 counted against 10 expected gives -2, and the 4 that came in meanwhile stay: 10 + 4 -
        // 2 = 12.
        QTest::newRow("an entry while counting is kept") << QList<double>{8} << false << 4.0 << -2.0 << 12.0;
    }
    void aCountPostsItsDifferences()
    {
        QFETCH(QList<double>, shelves);
        QFETCH(bool, setToZero);
        QFETCH(double, since);
        QFETCH(double, adjustment);
        QFETCH(double, balance);
        TestShop app;
        addShop(app);
        // The expected balances are taken here, before the movement below, so that movement cannot
        // enter into the difference.
        const int number = openStockCount(app.connection(), "000001", kCountDate, "MARIA");
        QCOMPARE(count(app, "SELECT COUNT(*) FROM CONTAGEMITEM"), 2); // group 000001 only

        if (since != 0) {
            // A connection of its own stands for another workstation, and it is closed before the
            // counting goes on.
            Connection other;
            openDatabase(other, app.database.path());
            postMovement(other, "000001", since > 0 ? PostingKind::Entry : PostingKind::Exit, std::abs(since), "VENDA");
            other.close();
        }
        double counted = 0;
        for (int shelf = 0; shelf < shelves.size(); ++shelf) {
            const CountedQuantity result = addCountedQuantity(app.connection(), number, "000001", shelves[shelf]);
            // The first quantity of a product is told apart from later ones, which are added to
            // it; before and total let the caller show both amounts.
            QCOMPARE(result.outcome, shelf == 0 ? CountedOutcome::Counted : CountedOutcome::CountedAgain);
            QCOMPARE(result.before, counted);
            counted += shelves[shelf];
            QCOMPARE(result.total, counted);
        }
        // Counted at exactly its expected 10, product 000002 gives no adjustment. It also leaves
        // 000001 as the only product that can still be uncounted, hence the 1 below.
        addCountedQuantity(app.connection(), number, "000002", 10); // no difference
        if (setToZero)
            QCOMPARE(setUncountedToZero(app.connection(), number), 1);

        // An entry made while counting moves MEDIO; the difference is valued as the product stands when posted.
        const double unitValue = productColumn(app, "000001", "MEDIO").toDouble();
        StockPosting posting(app.connection());
        // The count is read just before posting, so it is the current state and not an earlier
        // one, which would be refused.
        const StockCountTotals totals = postStockCount(posting, readCount(app, number), "MARIA");
        // A product without a difference is not among the adjusted ones, even if it was counted.
        QCOMPARE(totals.adjusted, adjustment == 0 ? 0 : 1);
        QCOMPARE(totals.surplus, adjustment > 0 ? adjustment * unitValue : 0.0);
        QCOMPARE(totals.shortage, adjustment < 0 ? -adjustment * unitValue : 0.0);

        const QString history = countAdjustmentHistory(number);
        QCOMPARE(history, QStringLiteral("Ajuste de Inventário %1").arg(number));
        // No difference means no ledger row at all, rather than a row with quantity 0.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO STARTING WITH 'Ajuste'"),
                 adjustment == 0 ? 0 : 1);
        if (adjustment != 0) {
            // The sign chooses the column: a surplus is an entry and a shortage an exit, each
            // stored as a positive quantity.
            const QString column = adjustment > 0 ? "ENTRADA" : "SAIDA";
            QCOMPARE(app.scalar("SELECT " + column + " FROM ESTFIC WHERE HISTORICO = :H", {{"H", history}}).toDouble(),
                     std::abs(adjustment));
            // VALOR holds the value of one piece, not that of the whole difference.
            QCOMPARE(app.scalar("SELECT VALOR FROM ESTFIC WHERE HISTORICO = :H", {{"H", history}}).toDouble(),
                     unitValue);
            // The adjustment is dated on the day of the count, not on the day it is posted.
            QCOMPARE(app.scalar("SELECT DATA FROM ESTFIC WHERE HISTORICO = :H", {{"H", history}}).toDate(), kCountDate);
        }
        QCOMPARE(balanceToday(app, "000001"), balance);
        // Every counted product's counter is realigned with the ledger, with a difference or without one; a product
        // not counted keeps its own.
        const bool wasCounted = setToZero || !shelves.isEmpty();
        // With nothing counted the counter stays at 99, although the ledger says otherwise.
        QCOMPARE(productColumn(app, "000001", "ESTGERAL").toDouble(), wasCounted ? balance : 99.0);
        QCOMPARE(balanceToday(app, "000002"), 10.0);
        // This product had no difference, yet its counter goes from 99 to 10, because counting it
        // is enough to bring it in line.
        QCOMPARE(productColumn(app, "000002", "ESTGERAL").toDouble(), 10.0);
        QCOMPARE(productColumn(app, "000003", "ESTGERAL").toDouble(), 5.0); // another group: untouched
        // A posted count is closed by emptying ABERTA and filling LANCADA.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM CONTAGEM WHERE ABERTA IS NULL AND LANCADA IS NOT NULL"), 1);
        QCOMPARE(app.scalar("SELECT HISTORICO FROM LOGS WHERE USUARIO = 'MARIA'").toString(),
                 countPostedLogText(number, totals.adjusted));
        // One log line for the whole count, however many products it adjusted.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM LOGS"), 1);
    }

    // Tells a product that exists outside the count from a code no product has, since the two are
    // answered with different outcomes.
    void codesTheCountDoesNotTakeIn_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<CountedOutcome>("outcome");
        QTest::newRow("another group") << "000003" << CountedOutcome::NotInCount;
        QTest::newRow("no such product") << "000404" << CountedOutcome::UnknownProduct;
    }
    void codesTheCountDoesNotTakeIn()
    {
        QFETCH(QString, code);
        QFETCH(CountedOutcome, outcome);
        TestShop app;
        addShop(app);
        const int number = openStockCount(app.connection(), "000001", kCountDate, "MARIA");
        QCOMPARE(addCountedQuantity(app.connection(), number, code, 3).outcome, outcome);
        // VERSAO is still 0 and no line has a quantity, so a code that is turned away leaves the
        // count as it was.
        QCOMPARE(count(app, "SELECT VERSAO FROM CONTAGEM"), 0);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM CONTAGEMITEM WHERE CONTADO IS NOT NULL"), 0);
    }

    // A group has one open count at a time, and a count of every product takes in every group.
    void oneOpenCountForTheSameProducts_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("opens");
        QTest::newRow("same group") << "000001"
                                    << "000001" << false;
        // The code 000000 stands for all groups, so such a count overlaps with the one already
        // open for group 000001. The next row is the same overlap in reverse order.
        QTest::newRow("every product over a group") << "000001"
                                                    << "000000" << false;
        QTest::newRow("a group under every product") << "000000"
                                                     << "000002" << false;
        QTest::newRow("every product twice") << "000000"
                                             << "000000" << false;
        QTest::newRow("another group") << "000001"
                                       << "000002" << true;
    }
    void oneOpenCountForTheSameProducts()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, opens);
        TestShop app;
        addShop(app);
        const int number = openStockCount(app.connection(), first, kCountDate, "MARIA");
        // A count of all groups has a line for each of the three products, a count of group 000001
        // for its two.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM CONTAGEMITEM"), first == "000000" ? 3 : 2);
        try {
            openStockCount(app.connection(), second, kCountDate, "JOSE");
            // Reached only when the second count was opened, so it fails where a refusal was
            // expected. The handler below checks the opposite case.
            QVERIFY(opens);
        } catch (const StockCountRefused& refused) {
            QVERIFY2(!opens, qPrintable(refused.text()));
            // The message names the count that stands in the way, so the user can find it.
            QVERIFY(refused.text().contains(QStringLiteral("nº %1").arg(number)));
            // The refused opening left no row of its own behind.
            QCOMPARE(count(app, "SELECT COUNT(*) FROM CONTAGEM"), 1);
        }
        // Once posted, the products may be counted again.
        StockPosting posting(app.connection());
        // Nothing was counted, and the count can be posted all the same; it is closed and its
        // products are free again.
        postStockCount(posting, readCount(app, number), "MARIA");
        // Where the second count was opened above, it is still open and must not be opened again.
        // Either way exactly one open count remains.
        if (!opens)
            openStockCount(app.connection(), second, kCountDate, "JOSE");
        QCOMPARE(count(app, "SELECT COUNT(*) FROM CONTAGEM WHERE ABERTA IS NOT NULL"), 1);
    }

    void aCountIsNotDatedAfterToday()
    {
        TestShop app;
        addShop(app);
        // Tomorrow is refused, and the check below shows that the refusal leaves no count behind.
        QVERIFY_THROWS_EXCEPTION(StockCountRefused,
                                 openStockCount(app.connection(), "000001", QDate::currentDate().addDays(1), "MARIA"));
        QCOMPARE(count(app, "SELECT COUNT(*) FROM CONTAGEM"), 0);
    }

    // The expected balance is the ledger's to the count's date, not the counter's, and not rows dated after it.
    void expectedIsTheLedgerBalanceToTheCountDate()
    {
        TestShop app;
        addShop(app);
        // This date is today, one day after the count's, so the exit of 4 must stay out. Included,
        // it would bring the expected 10 down to 6.
        addLedger(app, {.code = "000001", .date = kCountDate.addDays(1), .exit = 4.0});
        // This row is dated long before the count, and the expected balance is still 10 and not
        // 60, so an entry that old does not go into it either.
        addLedger(app, {.code = "000001", .date = QDate(2000, 12, 31), .entry = 50.0});
        const int number = openStockCount(app.connection(), "000001", kCountDate, "MARIA");
        const StockCount read = readCount(app, number);
        QCOMPARE(read.lines.size(), std::size_t(2));
        QCOMPARE(read.lines[0].code, QString("000001"));
        // The counter says 99, so the 10 can only have come from the ledger.
        QCOMPARE(read.lines[0].expected, 10.0);
        // A new count has its lines and expected balances, but no quantities: not counted yet is
        // not the same as 0.
        QVERIFY(!read.lines[0].counted);
        QCOMPARE(read.header.date, kCountDate);
        QVERIFY(read.header.open);
        // The open count is found by its group, and group 000002 has none.
        QCOMPARE(openStockCountOf(app.connection(), "000001")->number, number);
        QVERIFY(!openStockCountOf(app.connection(), "000002"));
    }

    // Whatever part of the posting the database refuses, nothing of it is left and the count stays open.
    void aRefusedPostingLeavesNothing_data()
    {
        // The part of CREATE TRIGGER after the name. Each row makes a different step of the
        // posting fail.
        QTest::addColumn<QString>("trigger");
        // Only the adjustment of product 000002 is refused, so that of 000001 may already be in
        // the ledger and has to be taken back.
        QTest::newRow("the second adjustment") << "FOR ESTFIC BEFORE INSERT AS BEGIN IF (NEW.CODIGO = '000002') THEN "
                                                  "EXCEPTION REFUSED; END";
        // Here the product's own row cannot be updated, so an adjustment written to the ledger
        // must not stay without its counter.
        QTest::newRow("a counter") << "FOR PRODUTOS BEFORE UPDATE AS BEGIN IF (NEW.CODIGO = '000002') THEN "
                                      "EXCEPTION REFUSED; END";
        QTest::newRow("the log line") << "FOR LOGS BEFORE INSERT AS BEGIN EXCEPTION REFUSED; END";
        // The count cannot be marked as posted. If the adjustments stayed, the open count could
        // post them a second time.
        QTest::newRow("closing the count") << "FOR CONTAGEM BEFORE UPDATE AS BEGIN EXCEPTION REFUSED; END";
    }
    void aRefusedPostingLeavesNothing()
    {
        QFETCH(QString, trigger);
        TestShop app;
        addShop(app);
        const int number = openStockCount(app.connection(), "000001", kCountDate, "MARIA");
        // 12 against 10 and 6 against 10 give two adjustments, +2 and -4, so there is a second one
        // for the trigger to refuse.
        addCountedQuantity(app.connection(), number, "000001", 12);
        addCountedQuantity(app.connection(), number, "000002", 6);
        app.exec("CREATE EXCEPTION REFUSED 'recusado'");
        // Created only after the count is opened and filled, so it cannot disturb those steps and
        // meets the posting alone.
        app.exec("CREATE TRIGGER REFUSE_COUNT " + trigger);
        StockPosting posting(app.connection());
        QVERIFY_THROWS_EXCEPTION(ZelmarError, postStockCount(posting, readCount(app, number), "MARIA"));
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO STARTING WITH 'Ajuste'"), 0);
        // The counters still add up to 203. Had either counted product been brought in line, the
        // sum would differ.
        QCOMPARE(app.scalar("SELECT SUM(ESTGERAL) FROM PRODUTOS").toDouble(), 99.0 + 99.0 + 5.0);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM LOGS"), 0);
        // The count is still open, so it can be posted again once the cause is gone.
        QVERIFY(readCount(app, number).header.open);
    }

    // A count reviewed, then counted further on another workstation, is not posted from the review: the
    // confirmation named other values.
    void aCountChangedAfterItsReviewIsRefused()
    {
        TestShop app;
        addShop(app);
        const int number = openStockCount(app.connection(), "000001", kCountDate, "MARIA");
        addCountedQuantity(app.connection(), number, "000001", 12);
        // Keeps the count as it was shown for confirmation, with product 000002 not yet counted.
        const StockCount reviewed = readCount(app, number);
        {
            Connection other;
            openDatabase(other, app.database.path());
            // The change comes through another connection, so the reviewed copy has no way of
            // showing it; the posting has to compare it with the database.
            addCountedQuantity(other, number, "000002", 3);
            other.close();
        }
        StockPosting posting(app.connection());
        try {
            postStockCount(posting, reviewed, "MARIA");
            // Reached only if the outdated copy was accepted; without this line a missing
            // exception would go unnoticed.
            QFAIL("posted a count that changed after its review");
        } catch (const StockCountRefused& refused) {
            // The text is checked because the same exception type is also used for other refusals,
            // such as a count already closed.
            QVERIFY2(refused.text().contains("mudada"), qPrintable(refused.text()));
        }
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO STARTING WITH 'Ajuste'"), 0);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM LOGS"), 0);

        // Read again, it posts both differences; then it is closed for good.
        const StockCount current = readCount(app, number);
        // The differences are 12 - 10 = 2 and 3 - 10 = -7, so two products are adjusted.
        QCOMPARE(postStockCount(posting, current, "MARIA").adjusted, 2);
        QCOMPARE(balanceToday(app, "000002"), 3.0);
        // The very copy that was just posted is refused the second time, so a repeated
        // confirmation cannot double the adjustments.
        QVERIFY_THROWS_EXCEPTION(StockCountRefused, postStockCount(posting, current, "MARIA"));
        // A closed count takes no further quantities either, neither a counted one nor the zeros
        // for uncounted lines.
        QVERIFY_THROWS_EXCEPTION(StockCountRefused, addCountedQuantity(app.connection(), number, "000001", 1));
        QVERIFY_THROWS_EXCEPTION(StockCountRefused, setUncountedToZero(app.connection(), number));
        // Still the two adjustments of the one accepted posting, after all the refused calls.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO STARTING WITH 'Ajuste'"), 2);
    }
};

ZELMAR_TEST_MAIN(StockCountTest)
#include "tst_stock_count.moc"
