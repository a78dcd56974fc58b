/*
 * Seeds four products with a stock of 50 and a few ledger rows, calls rewriteExpiredStock for a
 * fixed day and reads PRODUTOS back to see which stocks changed. The first test checks the choice
 * of products and the sums, the second that the rewrite belongs to the caller's transaction. Both
 * share one seed, so a change to its rows shifts the expected figures of both.
 */
#include "data/Connection.h"
#include "ledger/ExpiredStock.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

namespace {

// The day is handed to the rewrite as an argument, so the validity dates in seed() keep their
// distance to it whatever the clock says.
const QDate kToday(2026, 12, 16);

void addProduct(TestShop& app, int id, const QString& code, const QVariant& validity, double stock)
{
    app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALIDADE, ESTOQUE) VALUES (:ID, :CODIGO, 'P', :VALIDADE, :ESTOQUE)",
             {{"ID", id}, {"CODIGO", code}, {"VALIDADE", validity}, {"ESTOQUE", stock}});
}

void addLedgerRow(TestShop& app, int id, const QString& code, const QDate& date, const QVariant& entries, const QVariant& exits)
{
    app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA) VALUES (:ID, :CODIGO, :DATA, :ENTRADA, :SAIDA)",
             {{"ID", id}, {"CODIGO", code}, {"DATA", date}, {"ENTRADA", entries}, {"SAIDA", exits}});
}

double stockOf(TestShop& app, const QString& code)
{
    return app.scalar("SELECT ESTOQUE FROM PRODUTOS WHERE CODIGO = :CODIGO", {{"CODIGO", code}}).toDouble();
}

void seed(TestShop& app)
{
    // A null variant of type double binds as SQL NULL, so each ledger row has either an entry or
    // an exit and no zero in the other column.
    const QVariant noQuantity(QMetaType::fromType<double>());
    addProduct(app, 1, "000001", kToday.addDays(-1), 50);
    addProduct(app, 2, "000002", kToday, 50);
    addProduct(app, 3, "000003", QVariant(QMetaType::fromType<QDate>()), 50);
    addProduct(app, 4, "000004", kToday.addYears(-3), 50);
    addLedgerRow(app, 1, "000001", QDate(1998, 1, 1), 10.0, noQuantity);
    addLedgerRow(app, 2, "000001", QDate(2030, 1, 1), noQuantity, 2.5);
    addLedgerRow(app, 3, "000002", QDate(2026, 1, 1), 1.0, noQuantity);
    addLedgerRow(app, 4, "000003", QDate(2026, 1, 1), 1.0, noQuantity);
}

} // namespace

class ExpiredStockTest : public QObject {
    Q_OBJECT

private slots:
    void rewritesOnlyExpiredProductsFromTheirWholeLedger()
    {
        TestShop app;
        seed(app);
        // The two are 000001, rewritten to 10 - 2.5 = 7.5, and 000004, rewritten to 0.
        QCOMPARE(rewriteExpiredStock(app.connection(), kToday), 2);
        QCOMPARE(stockOf(app, "000001"), 7.5); // every date counts, before 2001 and after today
        QCOMPARE(stockOf(app, "000002"), 50.0); // valid until today
        QCOMPARE(stockOf(app, "000003"), 50.0); // no validity date
        QCOMPARE(stockOf(app, "000004"), 0.0);  // expired, no ledger rows
    }

    void writesAllOrNothingWithTheTransaction()
    {
        TestShop app;
        seed(app);
        {
            // No commit() follows, so the 2 is reported for rewrites that the end of this scope
            // undoes.
            Transaction transaction(app.connection());
            QCOMPARE(rewriteExpiredStock(app.connection(), kToday), 2);
        } // rolled back
        QCOMPARE(stockOf(app, "000001"), 50.0);
        QCOMPARE(stockOf(app, "000004"), 50.0);
    }
};

ZELMAR_TEST_MAIN(ExpiredStockTest)
#include "tst_expired_stock.moc"
