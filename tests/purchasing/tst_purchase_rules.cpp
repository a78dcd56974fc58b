/*
 * Checks the arithmetic and the input rules of purchase orders without a database or a window.
 * Order totals and received unit costs are worked out from rates in percent, and the text of the
 * item window's five boxes is turned into typed values or refused as a whole. Each test function
 * runs once for every row of the table its _data function fills, so a new case needs only a new
 * row there. The functions share no state and can run in any order.
 */
#include "ledger/PurchaseRules.h"
#include "support/TestMain.h"

using namespace zelmar;

// Lets a vector of items be a column of the test table: addColumn and QFETCH need the type known
// to Qt's meta-type system.
Q_DECLARE_METATYPE(std::vector<zelmar::OrderItem>)

namespace {
// Mind the order of the rates: IPI comes before ICMS, and ICMS may be left out.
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
        // 10 × 5 + 2 × 3 = 56. IPI is taken item by item, 10% of 50 = 5 and nothing on the 6,
        // which gives 61 in all.
        QTest::newRow("with and without IPI")
            << std::vector<OrderItem>{item(10, 5, 10), item(2, 3, 0)} << 56.0 << 5.0 << 61.0;
        QTest::newRow("ICMS enters no total") << std::vector<OrderItem>{item(4, 2.5, 0, 18)} << 10.0 << 0.0 << 10.0;
        // 3 × 1.1 + 20 = 23.3, and the IPI is 0.165 + 3 = 3.165. The third decimal has to survive:
        // totals are not rounded to cents here.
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

    // The received cost is the unit cost with its IPI on top: 10 × 1.15 = 11.5.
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

    // What the item window's boxes must hold for an item to be written.
    void orderItemValues_data()
    {
        QTest::addColumn<QStringList>("boxes"); // product, quantity, cost, ICMS, IPI
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("code");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("cost");
        QTest::addColumn<int>("icm");
        QTest::addColumn<int>("ipi");
        // The code is trimmed and filled with zeros to six places, and a decimal comma is read as
        // such.
        QTest::newRow("every box") << QStringList{" 12", "2,5", "10,40", "18", "5"} << true << "000012" << 2.5 << 10.4
                                   << 18 << 5;
        // A code with letters is put in capitals but not filled with zeros. Blank means 0 for the
        // cost and the rates, while the product and the quantity must be there.
        QTest::newRow("blank cost and rates are 0")
            << QStringList{"ab1", "3", " ", "", " "} << true << "AB1" << 3.0 << 0.0 << 0 << 0;
        // The limits themselves are accepted, on both sides of zero; 1001 further down is not.
        QTest::newRow("rate at its limit")
            << QStringList{"7", "1", "1", "-1000", "1000"} << true << "000007" << 1.0 << 1.0 << -1000 << 1000;
        // In the refused rows the columns after accepted are only fillers, as the test stops
        // before reading them.
        QTest::newRow("no product") << QStringList{"  ", "1", "1", "0", "0"} << false << "" << 0.0 << 0.0 << 0 << 0;
        QTest::newRow("no quantity") << QStringList{"7", "", "1", "0", "0"} << false << "" << 0.0 << 0.0 << 0 << 0;
        QTest::newRow("quantity no number")
            << QStringList{"7", "2x", "1", "0", "0"} << false << "" << 0.0 << 0.0 << 0 << 0;
        QTest::newRow("cost no number") << QStringList{"7", "1", "1,2,3", "0", "0"} << false << "" << 0.0 << 0.0 << 0
                                        << 0;
        QTest::newRow("fractional rate") << QStringList{"7", "1", "1", "12,5", "0"} << false << "" << 0.0 << 0.0 << 0
                                         << 0;
        QTest::newRow("rate past 1000") << QStringList{"7", "1", "1", "0", "1001"} << false << "" << 0.0 << 0.0 << 0
                                        << 0;
        // Too large for a double. Read as infinity it would spoil every total it enters, so it has
        // to be refused.
        QTest::newRow("infinite quantity")
            << QStringList{"7", "1e999", "1", "0", "0"} << false << "" << 0.0 << 0.0 << 0 << 0;
    }
    void orderItemValues()
    {
        QFETCH(QStringList, boxes);
        QFETCH(bool, accepted);
        // The qualifier is needed: inside the class the plain name means this test function, which
        // hides the function under test.
        const std::optional<OrderItemValues> values =
            zelmar::orderItemValues({boxes[0], boxes[1], boxes[2], boxes[3], boxes[4]});
        QCOMPARE(bool(values), accepted);
        // A refusal carries no values to compare, and reading through the empty optional would be
        // undefined.
        if (!values)
            return;
        // QTEST compares with the named column of the current row, so these columns need no
        // QFETCH.
        QTEST(values->code, "code");
        QTEST(values->quantity, "quantity");
        QTEST(values->cost, "cost");
        QTEST(values->icm, "icm");
        QTEST(values->ipi, "ipi");
    }
};

ZELMAR_TEST_MAIN(PurchaseRulesTest)
#include "tst_purchase_rules.moc"
