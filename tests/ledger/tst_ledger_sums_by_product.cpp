/*
 * Checks the entries and exits summed per product over a period with both ends included. Each case
 * seeds the same ledger rows, asks ledgerSumsByProduct for one period and compares the result as
 * lines of text. Products without a row in the period are left out of the result.
 */
#include "ledger/LedgerSumsByProduct.h"
#include "support/LedgerRows.h"
#include "support/TestMain.h"

#include <algorithm>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Sorts by code first, so the tests don't depend on the order in which the products come back.
QStringList described(std::vector<ProductLedgerSums> sums)
{
    std::sort(sums.begin(), sums.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    QStringList lines;
    for (const ProductLedgerSums& row : sums)
        lines << QStringLiteral("%1 +%2 -%3").arg(row.code).arg(row.sums.entries).arg(row.sums.exits);
    return lines;
}

} // namespace

class LedgerSumsByProductTest : public QObject {
    Q_OBJECT

private slots:
    void sumsOfThePeriod_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");
        // '000001' has 5 on the first day and 5 on the last, with an exit of 3, hence +10 -3. The
        // 50 of 1 April stays out.
        QTest::newRow("both ends included")
            << QDate(2026, 3, 1) << QDate(2026, 3, 31) << QStringList{"000001 +10 -3", "000002 +0 -2"};
        QTest::newRow("one day") << QDate(2026, 3, 31) << QDate(2026, 3, 31) << QStringList{"000001 +5 -3"};
        QTest::newRow("end before start") << QDate(2026, 3, 31) << QDate(2026, 3, 1) << QStringList{};
        QTest::newRow("rows before 2001 when asked")
            << QDate(1990, 1, 1) << QDate(2000, 12, 31) << QStringList{"000002 +7 -0"};
    }

    void sumsOfThePeriod()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        TestShop app;
        addLedger(app, {"000001", QDate(2026, 3, 1), 5.0});
        // Must be added to '000001' and not come back as a product of its own.
        addLedger(app, {" 000001", QDate(2026, 3, 31), 5.0, 3.0}); // the same product, typed with a blank
        addLedger(app, {"000001", QDate(2026, 4, 1), 50.0});
        addLedger(app, {"000002", QDate(2026, 3, 15), {}, 2.0});
        addLedger(app, {"000002", QDate(2000, 5, 15), 7.0});
        addLedger(app, {"000003", {}, 9.0}); // no date: in no period
        QCOMPARE(described(ledgerSumsByProduct(app.connection(), from, to)), expected);
    }
};

ZELMAR_TEST_MAIN(LedgerSumsByProductTest)
#include "tst_ledger_sums_by_product.moc"
