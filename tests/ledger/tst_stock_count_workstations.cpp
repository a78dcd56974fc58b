// Stock counts worked on from several workstations at once, through the Firebird server: quantities counted into
// one count add up, and counts that take in the same products are never open together.
// ./test starts a private server and names it in ZELMAR_TEST_SERVER ("127.0.0.1/3051").
#include "core/Settings.h"
#include "data/DatabaseCreator.h"
#include "ledger/StockCount.h"
#include "support/EventLimit.h"
#include "support/ShopDatabase.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QProcess>

using namespace zelmar;
using namespace zelmar::test;

namespace {

const char* const workerVariable = "ZELMAR_COUNT_WORKER"; // "<database>|<what>" in a child process
constexpr int kRounds = 60;

// A new shop on the test server with both its products in group 000001, open on `connection`; its path.
QString createCountedShop(const ServerHome& home, Connection& connection)
{
    const QString database = home.database(QStringLiteral("contagem.fdb"));
    createDatabase(database, Settings());
    openDatabase(connection, database);
    for (int i = 1; i <= 2; ++i)
        connection.execute(QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, ESTGERAL, MEDIO) "
                                          "VALUES (:ID, :CODIGO, 'PRODUTO', '000001', 0, 1)"),
                           {{QStringLiteral("ID"), i}, {QStringLiteral("CODIGO"), QStringLiteral("00000%1").arg(i)}});
    return database;
}

// Runs this test executable's `function` as a worker on the database with `what` to do; its output lines.
QProcess* startWorker(QObject* parent, const QString& function, const QString& database, const QString& what)
{
    auto* worker = new QProcess(parent);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(workerVariable), database + QLatin1Char('|') + what);
    worker->setProcessEnvironment(environment);
    worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    worker->start(QCoreApplication::applicationFilePath(), {function});
    return worker;
}

QByteArray finishedOutput(QProcess* worker)
{
    if (!worker->waitForFinished(int(kEventLimit.count())) || worker->exitStatus() != QProcess::NormalExit
        || worker->exitCode() != 0)
        return {};
    return worker->readAllStandardOutput();
}

QStringList workerJob() { return qEnvironmentVariable(workerVariable).split(QLatin1Char('|')); }

} // namespace

class StockCountWorkstationsTest : public QObject {
    Q_OBJECT

private slots:
    void twoWorkstationsCountIntoOneCount()
    {
        SKIP_WITHOUT_TEST_SERVER();
        const ServerHome home;
        QVERIFY(home.isValid());
        Connection connection;
        const QString database = createCountedShop(home, connection);
        const int number =
            openStockCount(connection, QStringLiteral("000001"), QDate::currentDate(), QStringLiteral("MARIA"));

        QList<QProcess*> workers;
        for (int i = 0; i < 2; ++i)
            workers << startWorker(this, QStringLiteral("countAsWorker"), database, QString::number(number));
        for (QProcess* worker : workers)
            QVERIFY2(finishedOutput(worker).contains("counted"), "a worker did not count");

        // Every shelf counted is there once, and each one moved the count's version.
        QCOMPARE(
            connection.scalar(QStringLiteral("SELECT CONTADO FROM CONTAGEMITEM WHERE CODIGO = '000001'")).toDouble(),
            2.0 * kRounds * 1.5);
        QCOMPARE(connection.scalar(QStringLiteral("SELECT VERSAO FROM CONTAGEM")).toInt(), 2 * kRounds);
        connection.close();
    }

    void overlappingCountsAreNeverOpenTogether()
    {
        SKIP_WITHOUT_TEST_SERVER();
        const ServerHome home;
        QVERIFY(home.isValid());
        Connection connection;
        const QString database = createCountedShop(home, connection);
        connection.close();

        // One workstation counts every product, the other group 000001, over and over.
        QList<QProcess*> workers;
        for (const QString& group : {QStringLiteral("000000"), QStringLiteral("000001")})
            workers << startWorker(this, QStringLiteral("openAndPostAsWorker"), database, group);
        int opened = 0;
        for (QProcess* worker : workers) {
            const QByteArray output = finishedOutput(worker);
            QVERIFY2(output.contains("together=0"), output.constData());
            opened += output.mid(output.indexOf("opened=") + 7).split(' ').first().toInt();
        }
        QVERIFY(opened > 0);
    }

    // The child side of twoWorkstationsCountIntoOneCount: shelves of 1,5 counted into the count.
    void countAsWorker()
    {
        const QStringList job = workerJob();
        if (job.size() != 2)
            QSKIP("runs only as a child process of twoWorkstationsCountIntoOneCount");
        Connection connection;
        openDatabase(connection, job[0]);
        for (int i = 0; i < kRounds; ++i)
            addCountedQuantity(connection, job[1].toInt(), QStringLiteral("000001"), 1.5);
        connection.close();
        printf("counted\n");
    }

    // The child side of overlappingCountsAreNeverOpenTogether: each count this side opens is the only open one
    // with its products, and is posted at once.
    void openAndPostAsWorker()
    {
        const QStringList job = workerJob();
        if (job.size() != 2)
            QSKIP("runs only as a child process of overlappingCountsAreNeverOpenTogether");
        Connection connection;
        openDatabase(connection, job[0]);
        StockPosting posting(connection);
        int opened = 0;
        int together = 0;
        for (int i = 0; i < kRounds; ++i) {
            int number = 0;
            try {
                number = openStockCount(connection, job[1], QDate::currentDate(), QStringLiteral("MARIA"));
            } catch (const StockCountRefused&) {
                continue;
            }
            ++opened;
            together += connection
                            .scalar(QStringLiteral("SELECT COUNT(*) FROM CONTAGEM WHERE ABERTA IS NOT NULL "
                                                   "AND ID <> :ID"),
                                    {{QStringLiteral("ID"), number}})
                            .toInt();
            postStockCount(posting, *readStockCount(connection, number), QStringLiteral("MARIA"));
        }
        connection.close();
        printf("opened=%d together=%d\n", opened, together);
    }
};

ZELMAR_TEST_MAIN(StockCountWorkstationsTest)
#include "tst_stock_count_workstations.moc"
