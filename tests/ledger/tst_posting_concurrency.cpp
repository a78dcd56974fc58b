// Two processes post to one product through a Firebird server at the same time.
// ./test starts a private server and names it in ZELMAR_TEST_SERVER ("127.0.0.1/3051").
#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "ledger/LedgerBalance.h"
#include "ledger/StockPosting.h"
#include "support/Attachments.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::test;

namespace {

const char* const workerVariable = "ZELMAR_POSTING_WORKER"; // "<database>|<tag>" in a child process
// Rounds per worker. Each round posts one entry and one exit, so a worker makes 1000 postings and
// the two together 2000.
const int postingsEachWay = 500;
const QString productCode = QStringLiteral("000001");

// The two workers enter different quantities, 2 for A and 3 for B, and each exit takes 1. A round
// therefore leaves 1 or 2 pieces.
double entryQuantity(const QString& tag) { return tag == QLatin1String("A") ? 2.0 : 3.0; }

} // namespace

class PostingConcurrencyTest : public QObject {
    Q_OBJECT

private slots:
    // The parent side: it creates the database, runs two copies of this program against it, and
    // then compares the ledger and the product's counter with what the workers must have posted.
    void twoProcessesLoseAndDoubleNothing()
    {
        SKIP_WITHOUT_TEST_SERVER();
        const ServerHome home;
        QVERIFY(home.isValid());
        const QString database = home.database(QStringLiteral("concurrency.fdb"));
        createDatabase(database, Settings());

        Connection connection;
        openDatabase(connection, database);
        // The product starts with stock 0 and no ledger rows, so the final balance comes from the
        // workers alone.
        connection.execute(QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO) "
                                          "VALUES (1, :CODIGO, 'PARAFUSO', 0, 0)"),
                           {{QStringLiteral("CODIGO"), productCode}});

        QList<QProcess*> workers;
        for (const QString& tag : {QStringLiteral("A"), QStringLiteral("B")}) {
            auto* worker = new QProcess(this);
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The child learns its database and tag from this variable; without it postAsWorker
            // skips itself.
            environment.insert(QString::fromLatin1(workerVariable), database + QLatin1Char('|') + tag);
            worker->setProcessEnvironment(environment);
            // Errors of the child appear at once on the parent's own error channel, while its
            // standard output stays captured for the checks below.
            worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Starts this same executable with a test function's name as argument, which makes Qt
            // Test run only that function.
            worker->start(QCoreApplication::applicationFilePath(), {QStringLiteral("postAsWorker")});
            workers << worker;
        }
        // Both workers are already running when the first wait begins, so they post at the same
        // time. The wait has no time limit of its own.
        for (QProcess* worker : workers) {
            QVERIFY(worker->waitForFinished(-1));
            const QByteArray output = worker->readAllStandardOutput();
            QVERIFY2(worker->exitStatus() == QProcess::NormalExit && worker->exitCode() == 0, output.constData());
            // The output also carries Qt Test's own lines, so the worker's line is cut out from
            // "attempts=" to the end of that line.
            const QByteArray attempts = output.mid(output.indexOf("attempts=")).split('\n').first();
            qInfo("worker %s", attempts.constData());
        }

        // Every posting is there exactly once, and the counter agrees with the ledger.
        const int rows = 4 * postingsEachWay;
        QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ESTFIC")).toInt(), rows);
        // The history texts are all different, so equal counts of rows and of distinct texts mean
        // that no posting was repeated after a conflict.
        QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(DISTINCT HISTORICO) FROM ESTFIC")).toInt(), rows);
        QCOMPARE(connection.scalar(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM ESTFIC")).toInt(), rows);
        // 500 * (2 + 3) entered less 2 * 500 taken out leaves 1500.
        const double expected = postingsEachWay * (entryQuantity("A") + entryQuantity("B")) - 2 * postingsEachWay;
        const double balance = fullLedgerSums(connection, productCode).balance();
        QCOMPARE(balance, expected);
        // The counter must agree with the ledger too: an update lost between the processes would
        // show here even with every row present.
        QCOMPARE(connection.scalar(QStringLiteral("SELECT ESTGERAL FROM PRODUTOS WHERE ID = 1")).toDouble(), balance);
        connection.close();
    }

    // The child side of the test above: 500 entries and 500 exits, interleaved.
    void postAsWorker()
    {
        // In an ordinary run the variable is unset, the split gives a single empty part, and the
        // function is skipped.
        const QStringList job = qEnvironmentVariable(workerVariable).split(QLatin1Char('|'));
        if (job.size() != 2)
            QSKIP("runs only as a child process of twoProcessesLoseAndDoubleNothing");
        const QString tag = job[1];
        Connection connection;
        openDatabase(connection, job[0]);
        StockPosting posting(connection);
        int attempts = 0;
        int mostAttempts = 0;
        for (int i = 0; i < postingsEachWay; ++i) {
            for (const bool entry : {true, false}) {
                PostingRequest request;
                request.kind = entry ? PostingKind::Entry : PostingKind::Exit;
                request.productCode = productCode;
                request.date = QDate::currentDate();
                // Tag, E or S, and round number make the text unique, as in "A E 0" and "B S 499";
                // the parent counts on that.
                request.history = QStringLiteral("%1 %2 %3").arg(tag, entry ? "E" : "S").arg(i);
                request.quantity = entry ? entryQuantity(tag) : 1.0;
                request.unitCost = 1.0;
                // The result says how many attempts the posting took. More than one is no failure
                // here; the sum and the highest number are only reported.
                const int these = posting.post(request).attempts;
                attempts += these;
                mostAttempts = std::max(mostAttempts, these);
            }
        }
        printf("attempts=%d for %d postings, at most %d for one\n", attempts, 2 * postingsEachWay, mostAttempts);
        fflush(stdout);
    }
};

ZELMAR_TEST_MAIN(PostingConcurrencyTest)
#include "tst_posting_concurrency.moc"
