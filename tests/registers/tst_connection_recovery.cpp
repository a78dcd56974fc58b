// The attachment is killed under a connected window or service (as a server restart or a network cut does):
// the next action makes a new attachment; what cannot be known to be saved is said, never lost silently.
// The "server" rows run through the private Firebird server ./test starts (ZELMAR_TEST_SERVER).
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "ledger/LedgerBalance.h"
#include "ledger/StockPosting.h"
#include "registers/UnitCliente.h"
#include "support/Attachments.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Another attachment ends every attachment but itself, the way the server's administrator can.
void killOtherAttachments(TestApp& app)
{
    // A separate connection is needed because the DELETE spares the attachment that runs it. Run
    // through app.connection(), it would leave alive the very attachment the tests want dead.
    Connection killer;
    killer.setDatabaseName(app.connection().databaseName());
    killer.setPassword(app.settings.databasePassword());
    killer.open();
    // MON$SYSTEM_FLAG = 0 limits the DELETE to user attachments and leaves Firebird's own
    // background ones alone.
    killer.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                   "AND MON$SYSTEM_FLAG = 0");
}

// Shared by the data functions below, so each test runs once embedded and once against the server.
void addWays()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("embedded") << "embedded";
    QTest::newRow("server") << "server";
}

// A macro and not a function, because QSKIP returns from the function it stands in. Inside a
// helper only the helper would end, and the test would go on without a connection.
#define CONNECT_OR_SKIP(app, way)                                                                                 \
    if (!app.connectAs(way))                                                                                      \
        QSKIP("needs a Firebird server: ZELMAR_TEST_SERVER is not set (./test sets it)");

} // namespace

class ConnectionRecoveryTest : public QObject {
    Q_OBJECT

private slots:
    void readAfterKillIsRetriedOnANewAttachment_data() { addWays(); }
    void readAfterKillIsRetriedOnANewAttachment()
    {
        QFETCH(QString, way);
        TestApp app;
        CONNECT_OR_SKIP(app, way);
        // Noted before the kill, because the query alone would also succeed if the kill had done
        // nothing. Only a different attachment number shows that a new one was made.
        const qint64 before = attachmentOf(app.connection());
        killOtherAttachments(app);
        // RDB$DATABASE is a system table with exactly one row, so this read needs no fixture.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM RDB$DATABASE").toInt(), 1);
        QVERIFY(attachmentOf(app.connection()) != before);
    }

    void writeAfterKillIsSaved_data() { addWays(); }
    void writeAfterKillIsSaved()
    {
        QFETCH(QString, way);
        TestApp app;
        CONNECT_OR_SKIP(app, way);
        killOtherAttachments(app);
        // The statement fails before it runs, so it is known not to have happened: run again, it is saved.
        app.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (1, 1, 'UM')");
        QCOMPARE(app.scalar("SELECT NOME FROM CLIENTES WHERE ID = 1").toString(), "UM");
    }

    void transactionCutShortSaysNothingWasSaved_data() { addWays(); }
    void transactionCutShortSaysNothingWasSaved()
    {
        QFETCH(QString, way);
        TestApp app;
        CONNECT_OR_SKIP(app, way);
        Connection& connection = app.connection();
        try {
            // The kill falls between two inserts. The first has run but is not committed, so it is
            // lost with its attachment; running only the second again would save half the batch.
            // The whole transaction must therefore fail.
            connection.inTransaction([&] {
                connection.execute("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (1, 1, 'UM')");
                killOtherAttachments(app);
                connection.execute("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (2, 2, 'DOIS')");
            });
            // Reached only if inTransaction returns normally, which would mean that the loss of
            // the first insert was passed over in silence.
            QFAIL("a transaction whose attachment was killed reported success");
        } catch (const DatabaseError& error) {
            QVERIFY2(error.text().contains("NÃO foi gravada"), qPrintable(error.text()));
        }
        // The connection must have let go of the dead transaction, or the batch below could not
        // start one of its own.
        QVERIFY(!connection.hasTransaction());
        // Neither UM nor DOIS may be there: a count of 1 would mean that the second insert was run
        // again on its own.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM CLIENTES").toInt(), 0);
        // The next batch works on a new attachment.
        connection.inTransaction([&] { connection.execute("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (3, 3, 'TRES')"); });
        // Only TRES is counted, so nothing of the failed batch came in with this one.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM CLIENTES").toInt(), 1);
    }

    void postingAfterKillCompletes_data() { addWays(); }
    void postingAfterKillCompletes()
    {
        QFETCH(QString, way);
        TestApp app;
        CONNECT_OR_SKIP(app, way);
        app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO) VALUES (1, '000001', 'PARAFUSO', 0, 0)");
        killOtherAttachments(app);
        PostingRequest request;
        request.productCode = "000001";
        request.date = QDate::currentDate();
        request.quantity = 4;
        request.unitCost = 1.0;
        // The product starts at 0, so posting 4 must leave 4 both in ESTGERAL and in the balance
        // summed from the ledger. A posting applied twice would give 8, and one that was half
        // saved would make the two figures differ.
        StockPosting(app.connection()).post(request);
        QCOMPARE(app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 1").toDouble(), 4.0);
        QCOMPARE(fullLedgerSums(app.connection(), "000001").balance(), 4.0);
    }

    void registerSaveAfterKillWorksOrSaysSo_data() { addWays(); }
    void registerSaveAfterKillWorksOrSaysSo()
    {
        QFETCH(QString, way);
        TestApp app;
        CONNECT_OR_SKIP(app, way);
        app.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME, OPERADOR) VALUES (100001, 1, 'UM', 'FULANO')");
        TFormCliente window(app.context);
        QVERIFY(showActive(window));
        typeInto(window, "DBEdit1", "novo nome");
        // The window has already loaded the row and holds the typing, so the click on the button
        // is what meets the dead attachment.
        killOtherAttachments(app);
        click(window, "BitBtnConfirma");
        const QString stored = app.scalar("SELECT NOME FROM CLIENTES WHERE CODIGO = 1").toString();
        // Two outcomes are accepted. Either the name was stored at once, or the last error says it
        // was not; in that case the box must still hold the typing, so that a second click saves
        // it without retyping.
        if (stored != "NOVO NOME") {
            QVERIFY2(!app.dialogs.errors().isEmpty() && app.dialogs.errors().last().contains("NÃO foi gravada"),
                     qPrintable(app.dialogs.errors().join(" | ")));
            QCOMPARE(boxText(window, "DBEdit1"), "NOVO NOME");
            click(window, "BitBtnConfirma");
            QCOMPARE(app.scalar("SELECT NOME FROM CLIENTES WHERE CODIGO = 1").toString(), "NOVO NOME");
        }
        // Checked for both outcomes: the warning may appear once at most, so the second click must
        // not bring it up again.
        QVERIFY2(app.dialogs.errors().filter("NÃO foi gravada").size() <= 1, qPrintable(app.dialogs.errors().join(" | ")));
    }
};

ZELMAR_TEST_MAIN(ConnectionRecoveryTest)
#include "tst_connection_recovery.moc"
