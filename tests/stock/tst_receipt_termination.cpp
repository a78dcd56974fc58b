// The desktop ends the program (a logout, `kill`: SIGTERM) while a goods receipt posts a long list: the program
// ends within a few seconds, and each line is either posted whole or not at all. The program is a child process
// with the receipt window on the offscreen platform, on a Firebird server ./test starts (ZELMAR_TEST_SERVER) or
// on a database file of its own.
#include "core/Settings.h"
#include "core/TerminationSignals.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "data/UnitLogon.h"
#include "data/UnitTabela.h"
#include "stock/UnitNFEntrada.h"
#include "support/Attachments.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/TestServer.h"
#include "support/WindowDriver.h"
#include "ui/AppContext.h"

#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>

using namespace zelmar;
using namespace zelmar::test;

namespace {

const char* const workstationVariable = "ZELMAR_RECEIPT_WORKSTATION"; // the database, in the child process
constexpr int kOrder = 77;
constexpr int kLines = 1500;
constexpr double kQuantity = 4;
// Generous for a loaded machine; a wait that runs out fails the test.
constexpr int kWaitLimitMs = 120000;

QString productCode(int i) { return QString("%1").arg(i + 1, 6, 10, QChar('0')); }

// The products and a purchase order with a line for each.
void writeShopWithOrder(Connection& connection)
{
    connection.inTransaction([&] {
        connection.execute("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 5, 'DISTRIBUIDORA SOL')");
        connection.execute("INSERT INTO COMPRAS (ID, CODIGO, FORNE, DATA) VALUES (1, :N, 5, CURRENT_DATE)",
                           {{"N", kOrder}});
        for (int i = 0; i < kLines; ++i) {
            connection.executeReused("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO, CUSTO) "
                                     "VALUES (:ID, :C, 'PECA', 0, 0, 1)",
                                     {{"ID", i + 1}, {"C", productCode(i)}});
            connection.executeReused("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) "
                                     "VALUES (:ID, :O, :C, :Q, 2, 0, 0)",
                                     {{"ID", i + 1}, {"O", kOrder}, {"C", productCode(i)}, {"Q", kQuantity}});
        }
    });
}

int ledgerRows(Connection& connection) { return connection.scalar("SELECT COUNT(*) FROM ESTFIC").toInt(); }

} // namespace

class ReceiptTerminationTest : public QObject {
    Q_OBJECT

private slots:
    // On a server the test watches the lines arrive and sends the signal mid-list; on the workstation's own
    // database file (the embedded engine, which only one program opens at a time) it sends it once the child
    // starts processing, and reads the file after.
    void sigtermDuringAReceiptListEndsCleanly_data()
    {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("database on a server") << true;
        QTest::newRow("database file on the workstation") << false;
    }

    void sigtermDuringAReceiptListEndsCleanly()
    {
        QFETCH(bool, onServer);
        if (onServer)
            SKIP_WITHOUT_TEST_SERVER();
        const ServerHome home;
        QVERIFY(home.isValid());
        const QString file = home.filePath("termination.fdb");
        const QString database = onServer ? home.database("termination.fdb") : file;
        createDatabase(database, Settings());
        Connection connection;
        openDatabase(connection, database);
        writeShopWithOrder(connection);
        if (!onServer)
            connection.close();

        QProcess workstation;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(workstationVariable, database);
        workstation.setProcessEnvironment(environment);
        workstation.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        workstation.start(QCoreApplication::applicationFilePath(), {"receiveAsWorkstation"});
        QVERIFY(workstation.waitForStarted());
        const auto stillRunning = [&] { return workstation.state() == QProcess::Running; };
        // The child says so on its output, among its test log's lines.
        bool processing = false;
        const bool ended = QTest::qWaitFor(
            [&] {
                workstation.waitForReadyRead(10);
                while (workstation.canReadLine())
                    processing = processing || workstation.readLine().trimmed() == "processing";
                return processing || !stillRunning();
            },
            kWaitLimitMs);
        QVERIFY2(ended && processing, "the workstation does not start processing");
        // On the server: the first lines are in.
        if (onServer)
            QVERIFY2(QTest::qWaitFor([&] { return ledgerRows(connection) >= 20 || !stillRunning(); }, kWaitLimitMs),
                     "the workstation does not post");
        QVERIFY(stillRunning());

        QVERIFY(::kill(pid_t(workstation.processId()), SIGTERM) == 0);
        QVERIFY2(workstation.waitForFinished(5000), "still running 5 s after SIGTERM");
        QCOMPARE(workstation.exitStatus(), QProcess::NormalExit);
        QVERIFY2(workstation.exitCode() == 0, workstation.readAll().constData()); // the child's own checks passed

        // It stopped in the list, and every line is posted whole or not at all, none twice.
        if (!onServer)
            openDatabase(connection, database);
        const int posted = ledgerRows(connection);
        QVERIFY2(posted < kLines && (posted >= 20 || !onServer), qPrintable(QString::number(posted)));
        QCOMPARE(connection.scalar("SELECT COUNT(DISTINCT CODIGO) FROM ESTFIC").toInt(), posted);
        QCOMPARE(connection.scalar("SELECT COUNT(*) FROM PRODUTOS WHERE ESTGERAL <> 0").toInt(), posted);
        QCOMPARE(connection
                     .scalar("SELECT COUNT(*) FROM PRODUTOS P WHERE P.ESTGERAL <> "
                             "COALESCE((SELECT SUM(E.ENTRADA) FROM ESTFIC E WHERE E.CODIGO = P.CODIGO), 0)")
                     .toInt(),
                 0);
        QCOMPARE(connection.scalar("SELECT COUNT(*) FROM ESTFIC WHERE ENTRADA <> :Q", {{"Q", kQuantity}}).toInt(), 0);
        // The order items of the posted lines, and only those, are received.
        QCOMPARE(connection.scalar("SELECT COUNT(*) FROM COMPPED WHERE RECEBIDO IS NOT NULL").toInt(), posted);
        QCOMPARE(connection
                     .scalar("SELECT COUNT(*) FROM COMPPED C WHERE C.RECEBIDO IS NOT NULL "
                             "AND NOT EXISTS (SELECT 1 FROM ESTFIC E WHERE E.CODIGO = C.CODIGO)")
                     .toInt(),
                 0);
        connection.close();
    }

    // The child side: the receipt window imports the order and posts it until the program is told to end.
    void receiveAsWorkstation()
    {
        const QString database = qEnvironmentVariable(workstationVariable);
        if (database.isEmpty())
            QSKIP("runs only as a child process of sigtermDuringAReceiptListEndsCleanly");
        // As the application starts: the signals first, then the connection.
        const TerminationSignals terminationSignals;
        Settings settings;
        ScriptedDialogs dialogs;
        TLOGON logon;
        TTabela tables(logon.Logon());
        AppContext context{settings, dialogs, logon, tables, Session{}};
        openDatabase(logon.Logon(), database);

        TFormNFEntrada window(context);
        QVERIFY(showActive(window));
        typeInto(window, "Edit8", QString::number(kOrder));
        click(window, "BitBtn5");
        auto* list = box<QTableView>(window, "DBGrid1");
        QCOMPARE(list->model()->rowCount(), kLines);
        QTimer::singleShot(0, &window, [&window] {
            printf("processing\n");
            fflush(stdout);
            click(window, "BitBtn3");
        });
        QCOMPARE(QCoreApplication::exec(), 0); // ended by the signal
        QVERIFY(TerminationSignals::requested());
        // The lines not posted are still in the list, and nothing was said about them.
        QVERIFY(list->model()->rowCount() > 0);
        QVERIFY2(dialogs.errors().isEmpty(), qPrintable(dialogs.errors().join('\n')));
        QVERIFY(dialogs.messages().isEmpty());
    }
};

ZELMAR_TEST_MAIN(ReceiptTerminationTest)
#include "tst_receipt_termination.moc"
