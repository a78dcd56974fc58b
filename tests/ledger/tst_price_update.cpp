/*
 * Checks updatePrices against a real database: one price column is changed by a percentage, for
 * the products of one group or for all of them. The tests add products, call the update once and
 * read the columns back, so each also shows what the update must leave alone. They cover the
 * arithmetic, the choice of products, a column without a value, and a refusal halfway through,
 * after which no product may keep a new price. Every test works in a TestShop of its own and
 * depends on no other.
 */
#include "core/ZelmarError.h"
#include "ledger/PriceUpdate.h"
#include "support/ProductRows.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QTest>

using namespace zelmar;
using namespace zelmar::test;

// Lets a PriceColumn be stored in a QVariant, which the test data columns and QFETCH need.
Q_DECLARE_METATYPE(zelmar::PriceColumn)

namespace {

QString columnName(PriceColumn column) { return column == PriceColumn::Sale ? "VALOR" : "CUSTO"; }

} // namespace

// Sale prices and costs raised or lowered by a percentage, for every product or one group's, all or none.
class PriceUpdateTest : public QObject {
    Q_OBJECT

private slots:
    void percentage_data()
    {
        QTest::addColumn<PriceColumn>("column");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("percent");
        QTest::addColumn<double>("after");
        QTest::newRow("10 % on a price of 10,00") << PriceColumn::Sale << 10.0 << 10.0 << 11.0;
        QTest::newRow("-10 % on a price of 10,00") << PriceColumn::Sale << 10.0 << -10.0 << 9.0;
        // 1.99 * 1.03 = 2.0497, and all four decimals must survive; rounding to cents would give
        // 2.05.
        QTest::newRow("3 % on a cost of 1,99, unrounded") << PriceColumn::Cost << 1.99 << 3.0 << 2.0497;
        QTest::newRow("0 % leaves the cost") << PriceColumn::Cost << 4.5 << 0.0 << 4.5;
    }

    void percentage()
    {
        QFETCH(PriceColumn, column);
        QFETCH(double, before);
        QFETCH(double, percent);
        QFETCH(double, after);
        TestShop app;
        // The two products are in different groups, so an update of all groups has to reach both.
        // MEDIO is set on the first to show that the update leaves it alone.
        addProduct(app, {{"CODIGO", "000001"}, {"CLASSE", "000001"}, {columnName(column), before}, {"MEDIO", 7.0}});
        addProduct(app, {{"CODIGO", "000002"}, {"CLASSE", "000002"}, {columnName(column), before}});
        // The return value is the number of products changed.
        QCOMPARE(updatePrices(app.connection(), column, percent, allGroupsCode()), 2);
        for (const QString code : {"000001", "000002"})
            QCOMPARE(productColumn(app, code, columnName(column)).toDouble(), after);
        const QString other = column == PriceColumn::Sale ? "CUSTO" : "VALOR";
        // The price column that was not chosen had no value before and must have none afterwards,
        // not a 0.
        QCOMPARE(productColumn(app, "000001", other), QVariant());
        QCOMPARE(productColumn(app, "000001", "MEDIO").toDouble(), 7.0);
    }

    void groupKeepsTheOthers()
    {
        TestShop app;
        addProduct(app, {{"CODIGO", "000001"}, {"CLASSE", "000003"}, {"VALOR", 10.0}});
        addProduct(app, {{"CODIGO", "000002"}, {"CLASSE", "000004"}, {"VALOR", 10.0}});
        // A product without any group must stay out of a group's update as well.
        addProduct(app, {{"CODIGO", "000003"}, {"VALOR", 10.0}});
        QCOMPARE(updatePrices(app.connection(), PriceColumn::Sale, 10, "000003"), 1);
        QCOMPARE(productColumn(app, "000001", "VALOR").toDouble(), 11.0);
        QCOMPARE(productColumn(app, "000002", "VALOR").toDouble(), 10.0);
        QCOMPARE(productColumn(app, "000003", "VALOR").toDouble(), 10.0);
    }

    void emptyColumnBecomesZero()
    {
        TestShop app;
        addProduct(app, {{"CODIGO", "000001"}});
        // In SQL a NULL raised by 5 % stays NULL, so the 0 expected below shows that an empty cost
        // is taken as 0.
        updatePrices(app.connection(), PriceColumn::Cost, 5, allGroupsCode());
        QCOMPARE(productColumn(app, "000001", "CUSTO"), QVariant(0.0));
    }

    void refusedUpdateChangesNoProduct()
    {
        TestShop app;
        addProduct(app, {{"CODIGO", "000001"}, {"VALOR", 10.0}});
        addProduct(app, {{"CODIGO", "000002"}, {"VALOR", 20.0}});
        app.exec("CREATE EXCEPTION PRICE_REFUSED 'price refused'");
        // The trigger refuses product 000002 alone, so the change to 000001 may already have been
        // made when the update fails. Its old price of 10 afterwards shows that the change was
        // taken back.
        app.exec("CREATE TRIGGER PRICE_GUARD FOR PRODUTOS BEFORE UPDATE AS BEGIN "
                 "IF (NEW.CODIGO = '000002') THEN EXCEPTION PRICE_REFUSED; END");
        QVERIFY_THROWS_EXCEPTION(ZelmarError, updatePrices(app.connection(), PriceColumn::Sale, 10, allGroupsCode()));
        QCOMPARE(productColumn(app, "000001", "VALOR").toDouble(), 10.0);
        QCOMPARE(productColumn(app, "000002", "VALOR").toDouble(), 20.0);
    }
};

ZELMAR_TEST_MAIN(PriceUpdateTest)
#include "tst_price_update.moc"
