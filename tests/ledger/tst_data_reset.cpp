/*
 * Checks the data reset on a seeded shop, part by part. One table-driven test compares row counts
 * of the tables before and after, two more look at the product columns a reset must zero or keep,
 * and the last has a trigger refuse a step midway and expects the shop as it was. Every case seeds
 * a shop of its own, so no reset is seen by another case.
 */
#include "core/ZelmarError.h"
#include "ledger/DataReset.h"
#include "ledger/LedgerBalance.h"
#include "support/ResetFixtures.h"
#include "support/TestMain.h"

#include <QTest>

using namespace zelmar;
using namespace zelmar::test;

// Lets Qt's meta-type system carry a ResetPart, which addColumn() and QFETCH need for the "part"
// column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(zelmar::ResetPart)

// Each part of the reset empties exactly its tables, in one transaction.
class DataResetTest : public QObject {
    Q_OBJECT

private slots:
    void partEmptiesItsTables_data()
    {
        QTest::addColumn<ResetPart>("part");
        QTest::addColumn<QStringList>("emptied");
        QTest::newRow("products take the ledger and the item links along")
            << ResetPart::Products << QStringList{"PRODUTOS", "ESTFIC", "NFERECEBIDA", "FORNEITEM"};
        QTest::newRow("ledger and the received NF-e lines") << ResetPart::Ledger << QStringList{"ESTFIC", "NFERECEBIDA"};
        QTest::newRow("purchases and their items") << ResetPart::Purchases << QStringList{"COMPRAS", "COMPPED"};
        QTest::newRow("clients") << ResetPart::Clients << QStringList{"CLIENTES"};
        QTest::newRow("suppliers and their links")
            << ResetPart::Suppliers << QStringList{"FORNECEDOR", "FORNEPROD", "FORNEITEM"};
    }

    void partEmptiesItsTables()
    {
        QFETCH(ResetPart, part);
        QFETCH(QStringList, emptied);
        TestShop app;
        seedShop(app);
        // Taken after seeding and before the reset: the expected counts are derived from it.
        const QMap<QString, int> before = rowCounts(app);
        resetPart(app.connection(), part);
        // The whole map is compared, so a table emptied beyond the list fails the case just as one
        // left full does.
        QCOMPARE(rowCounts(app), countsWithout(before, emptied));
        // A setting in EMPRESA has to survive whichever part is reset.
        QCOMPARE(app.scalar("SELECT SCL5 FROM EMPRESA").toInt(), 41);
    }

    void ledgerResetZeroesTheStockAndKeepsTheCosts()
    {
        TestShop app;
        seedShop(app);
        resetPart(app.connection(), ResetPart::Ledger);
        // Both products must still be there with a counter of 0; had the reset deleted them, the
        // count would fall short of 2.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM PRODUTOS WHERE ESTGERAL = 0").toInt(), 2);
        for (const QString code : {"000001", "000002"})
            QCOMPARE(fullLedgerSums(app.connection(), code).balance(), 0.0);
        QCOMPARE(productColumn(app, "000001", "MEDIO").toDouble(), 2.0);
        QCOMPARE(productColumn(app, "000002", "CUSTO").toDouble(), 6.0);
        QCOMPARE(productColumn(app, "000001", "FORNECEDOR").toInt(), 1);
    }

    void otherPartsLeaveTheStock()
    {
        TestShop app;
        seedShop(app);
        resetPart(app.connection(), ResetPart::Suppliers);
        // One positive and one negative counter, so a reset that zeroed or clamped the stock would
        // show.
        QCOMPARE(productColumn(app, "000001", "ESTGERAL").toDouble(), 10.0);
        QCOMPARE(productColumn(app, "000002", "ESTGERAL").toDouble(), -4.0);
    }

    // The database refuses the second step: the first is undone with it.
    void refusedHalfWayLeavesEverything_data()
    {
        QTest::addColumn<ResetPart>("part");
        QTest::addColumn<QString>("guard");
        // Each guard sits on a table the part touches after another one, so work is already done
        // when it fires. The ledger's second step updates PRODUTOS and deletes nothing there,
        // hence BEFORE UPDATE.
        QTest::newRow("products kept when the ledger is refused")
            << ResetPart::Products << "CREATE TRIGGER RESET_GUARD FOR ESTFIC BEFORE DELETE AS BEGIN EXCEPTION RESET_REFUSED; END";
        QTest::newRow("ledger kept when the stock is refused")
            << ResetPart::Ledger << "CREATE TRIGGER RESET_GUARD FOR PRODUTOS BEFORE UPDATE AS BEGIN EXCEPTION RESET_REFUSED; END";
        QTest::newRow("orders kept when their items are refused")
            << ResetPart::Purchases << "CREATE TRIGGER RESET_GUARD FOR COMPPED BEFORE DELETE AS BEGIN EXCEPTION RESET_REFUSED; END";
        QTest::newRow("suppliers kept when their links are refused")
            << ResetPart::Suppliers << "CREATE TRIGGER RESET_GUARD FOR FORNEPROD BEFORE DELETE AS BEGIN EXCEPTION RESET_REFUSED; END";
    }

    void refusedHalfWayLeavesEverything()
    {
        QFETCH(ResetPart, part);
        QFETCH(QString, guard);
        TestShop app;
        seedShop(app);
        // The exception must exist before the trigger that names it can be created.
        app.exec("CREATE EXCEPTION RESET_REFUSED 'reset refused'");
        app.exec(guard);
        const QMap<QString, int> before = rowCounts(app);
        QVERIFY_THROWS_EXCEPTION(ZelmarError, resetPart(app.connection(), part));
        QCOMPARE(rowCounts(app), before);
        // Row counts do not reveal an UPDATE, so the counter is read too: 10 means the stock was
        // not zeroed.
        QCOMPARE(productColumn(app, "000001", "ESTGERAL").toDouble(), 10.0);
    }
};

ZELMAR_TEST_MAIN(DataResetTest)
#include "tst_data_reset.moc"
