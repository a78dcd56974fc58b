/*
 * Checks that asking for the ledger sums of many products at once gives the same entries, exits
 * and balance as asking product by product. One set of rows is seeded, then the list form and the
 * single form of ledgerSumsToDate are called with the same closing date and compared by position.
 * It also checks that the list form leaves the connection's transaction state as it found it.
 */
#include "data/Connection.h"
#include "ledger/LedgerBalance.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

class LedgerBalanceTest : public QObject {
    Q_OBJECT

private:
    // Rows before the start date, undated rows and rows after the closing date around the counted ones.
    static void seed(TestShop& app)
    {
        struct Row {
            const char* code;
            QVariant date, entry, exit;
        };
        // Up to the end of 2020, A has 10 - 3 = 7 and B has 4 - 1 = 3. The 100 of 2000 and the
        // undated 50 must never show up in a balance.
        const Row rows[] = {{"A", QDate(2020, 1, 1), 10.0, QVariant()}, {"B", QDate(2020, 6, 1), 4.0, 1.0},
                            {"A", QDate(2020, 3, 1), QVariant(), 3.0},  {"A", QDate(2000, 12, 31), 100.0, QVariant()},
                            {"B", QVariant(), 50.0, QVariant()},        {"A", QDate(2021, 1, 1), 7.0, 2.0}};
        int id = 0;
        for (const Row& row : rows)
            app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA) VALUES (:ID, :C, :D, :E, :S)",
                     {{"ID", ++id}, {"C", row.code}, {"D", row.date}, {"E", row.entry}, {"S", row.exit}});
    }

private slots:
    void manyBalancesReadLikeOne_data()
    {
        QTest::addColumn<QDate>("closing");
        QTest::addColumn<bool>("insideTransaction");
        // C has no rows and must still get a zero, and A is asked for twice and must be answered
        // twice.
        QTest::addColumn<QList<double>>("balances"); // of A, B, C, A
        QTest::newRow("mid 2020") << QDate(2020, 12, 31) << false << QList<double>{7, 3, 0, 7};
        // The closing date itself counts: A's row of that day adds 7 - 2, taking 7 to 12.
        QTest::newRow("all dated") << QDate(2021, 1, 1) << false << QList<double>{12, 3, 0, 12};
        QTest::newRow("before any") << QDate(2019, 1, 1) << false << QList<double>{0, 0, 0, 0};
        QTest::newRow("inside an open transaction") << QDate(2020, 12, 31) << true << QList<double>{7, 3, 0, 7};
    }

    void manyBalancesReadLikeOne()
    {
        QFETCH(QDate, closing);
        QFETCH(bool, insideTransaction);
        QFETCH(QList<double>, balances);
        TestShop app;
        seed(app);
        Connection& connection = app.connection();
        const QStringList codes{"A", "B", "C", "A"};
        // Declared after the shop, so it is destroyed before the connection it uses.
        std::optional<Transaction> transaction;
        if (insideTransaction)
            transaction.emplace(connection);
        const std::vector<LedgerSums> sums = ledgerSumsToDate(connection, codes, closing);
        // A transaction opened by the caller must still be open, and one opened for the reading
        // must not be left behind.
        QCOMPARE(connection.hasTransaction(), insideTransaction);
        QCOMPARE(int(sums.size()), codes.size());
        for (int i = 0; i < codes.size(); ++i) {
            const LedgerSums one = ledgerSumsToDate(connection, codes[i], closing);
            QCOMPARE(sums[i].entries, one.entries);
            QCOMPARE(sums[i].exits, one.exits);
            QCOMPARE(sums[i].balance(), balances[i]);
        }
    }
};

ZELMAR_TEST_MAIN(LedgerBalanceTest)
#include "tst_ledger_balance.moc"
