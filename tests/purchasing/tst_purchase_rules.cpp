#include "ledger/PurchaseRules.h"
#include "support/TestMain.h"

using namespace zelmar;

Q_DECLARE_METATYPE(std::vector<zelmar::OrderItem>)

namespace {
OrderItem item(double quantity, double cost, int ipi, int icm = 0)
{
    OrderItem made;
    made.quantity = quantity;
    made.cost = cost;
    made.ipi = ipi;
    made.icm = icm;
    return made;
}
} // namespace

class PurchaseRulesTest : public QObject {
    Q_OBJECT

private slots:
    void totals_data()
    {
        QTest::addColumn<std::vector<OrderItem>>("items");
        QTest::addColumn<double>("itemsTotal");
        QTest::addColumn<double>("ipi");
        QTest::addColumn<double>("total");
        QTest::newRow("no items") << std::vector<OrderItem>{} << 0.0 << 0.0 << 0.0;
        QTest::newRow("with and without IPI")
            << std::vector<OrderItem>{item(10, 5, 10), item(2, 3, 0)} << 56.0 << 5.0 << 61.0;
        QTest::newRow("ICMS enters no total") << std::vector<OrderItem>{item(4, 2.5, 0, 18)} << 10.0 << 0.0 << 10.0;
        QTest::newRow("fractional rate sum")
            << std::vector<OrderItem>{item(3, 1.1, 5), item(1, 20, 15)} << 23.3 << 3.165 << 26.465;
    }
    void totals()
    {
        QFETCH(std::vector<OrderItem>, items);
        QFETCH(double, itemsTotal);
        QFETCH(double, ipi);
        QFETCH(double, total);
        const OrderTotals totals = orderTotals(items);
        QCOMPARE(totals.items, itemsTotal);
        QCOMPARE(totals.ipi, ipi);
        QCOMPARE(totals.total(), total);
    }

    void receivedCost_data()
    {
        QTest::addColumn<double>("cost");
        QTest::addColumn<int>("ipi");
        QTest::addColumn<double>("received");
        QTest::newRow("IPI 15 on 10,00") << 10.0 << 15 << 11.5;
        QTest::newRow("no IPI") << 10.0 << 0 << 10.0;
        QTest::newRow("IPI 10 on 5,00") << 5.0 << 10 << 5.5;
    }
    void receivedCost()
    {
        QFETCH(double, cost);
        QFETCH(int, ipi);
        QFETCH(double, received);
        QCOMPARE(receivedUnitCost(cost, ipi), received);
    }
};

ZELMAR_TEST_MAIN(PurchaseRulesTest)
#include "tst_purchase_rules.moc"
