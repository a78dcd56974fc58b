// A posting whose commit the database refuses (as on a full disk) leaves nothing behind: no open transaction,
// no row lock, and the next posting of the same product completes once the cause is gone.
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "ledger/LedgerBalance.h"
#include "ledger/StockPosting.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

using namespace zelmar;
using namespace zelmar::test;

namespace {

// While COMMIT_REFUSAL holds a row, every commit of a transaction that wrote a ledger row fails.
void installCommitRefusal(TestShop& app)
{
    app.exec("CREATE TABLE COMMIT_REFUSAL (ON_ SMALLINT)");
    app.exec("CREATE EXCEPTION COMMIT_REFUSED 'no space left on device'");
    app.exec("CREATE TRIGGER ESTFIC_MARKS_COMMIT FOR ESTFIC AFTER INSERT AS BEGIN "
             "RDB$SET_CONTEXT('USER_TRANSACTION', 'WROTE_LEDGER', '1'); END");
    app.exec("CREATE TRIGGER REFUSE_COMMIT ON TRANSACTION COMMIT AS BEGIN "
             "IF (RDB$GET_CONTEXT('USER_TRANSACTION', 'WROTE_LEDGER') = '1' "
             "AND EXISTS (SELECT 1 FROM COMMIT_REFUSAL)) THEN EXCEPTION COMMIT_REFUSED; END");
}

// Open transactions of user attachments besides the one asking: a leftover would hold the row lock.
int otherOpenTransactions(TestShop& app)
{
    return app.scalar("SELECT COUNT(*) FROM MON$TRANSACTIONS T "
                      "JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID "
                      "WHERE A.MON$SYSTEM_FLAG = 0 AND T.MON$TRANSACTION_ID <> CURRENT_TRANSACTION")
        .toInt();
}

PostingRequest entry(double quantity)
{
    PostingRequest r;
    r.kind = PostingKind::Entry;
    r.productCode = "000001";
    r.date = QDate::currentDate();
    r.history = "ENTRADA";
    r.quantity = quantity;
    r.unitCost = 2.0;
    return r;
}

} // namespace

class FailedCommitTest : public QObject {
    Q_OBJECT

private slots:
    void failedCommitLeavesNothingBehind()
    {
        TestShop app;
        installCommitRefusal(app);
        app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO) VALUES (1, '000001', 'PARAFUSO', 0, 0)");
        StockPosting posting(app.connection());
        posting.post(entry(3));

        app.exec("INSERT INTO COMMIT_REFUSAL VALUES (1)");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, posting.post(entry(5)));
        QVERIFY(!app.connection().hasTransaction());
        QCOMPARE(otherOpenTransactions(app), 0);

        app.exec("DELETE FROM COMMIT_REFUSAL");
        posting.post(entry(7));
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(), 2);
        const double balance = fullLedgerSums(app.connection(), "000001").balance();
        QCOMPARE(balance, 10.0);
        QCOMPARE(app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 1").toDouble(), balance);
    }

    void failedCommitOfABatchEndsItsTransaction()
    {
        TestShop app;
        installCommitRefusal(app);
        app.exec("INSERT INTO COMMIT_REFUSAL VALUES (1)");
        Connection& connection = app.connection();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, connection.inTransaction([&] {
            connection.execute("INSERT INTO ESTFIC (ID, CODIGO, ENTRADA) VALUES (1, '000001', 1)");
        }));
        QVERIFY(!connection.hasTransaction());
        QCOMPARE(otherOpenTransactions(app), 0);
        app.exec("DELETE FROM COMMIT_REFUSAL");
        connection.inTransaction([&] { connection.execute("INSERT INTO ESTFIC (ID, CODIGO, ENTRADA) VALUES (1, '000001', 1)"); });
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(), 1);
    }
};

ZELMAR_TEST_MAIN(FailedCommitTest)
#include "tst_failed_commit.moc"
