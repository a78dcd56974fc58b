// A process receiving a purchase order, with a kit exit after each line, killed (SIGKILL) at a random moment and
// started again, over many rounds: no line is received twice or lost, the order leaves with its last line, every
// kit is whole or absent, and every product's counter equals its ledger balance.
#include "support/KitFixtures.h"
#include "support/OrderRows.h"
#include "support/TestMain.h"
#include "support/TestShop.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace zelmar;
using namespace zelmar::test;

namespace {

constexpr int kRounds = 20;
constexpr int kLines = 24;
constexpr int kProducts = 8;
constexpr int kOrder = 7;
const QString kKit = QStringLiteral("CESTA");
constexpr int kWaitMs = 60000; // a loaded two-core machine posts a line in far less

QString productCode(int n) { return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')); }

// Products 1 to 8; the order's line n (from 1) receives n units of product n mod 8, so each line's quantity
// names it; the kit takes one of products 1, 2 and 3, which the order receives too.
void addShop(TestShop& app)
{
    for (int n = 0; n < kProducts; ++n)
        addStockProduct(app, productCode(n), QStringLiteral("PRODUTO %1").arg(n), 1.0);
    addSupplier(app, 5, "DISTRIBUIDORA SOL");
    addOrder(app, kOrder, 5);
    for (int line = 1; line <= kLines; ++line)
        addOrderItem(app, kOrder, productCode(line % kProducts), line, 2.0, line % 3 == 0 ? 10 : 0);
    addKit(app, kKit, "CESTA BASICA");
    for (int n = 1; n <= 3; ++n)
        addKitItem(app, kKit, productCode(n), 1);
}

struct Child {
    QProcess process;
    QStringList said;
};

void startChild(Child& child, const QString& database, const QString& tag)
{
    child.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.process.start(QStringLiteral(ZELMAR_POSTING_CHILD), {database, QString::number(kOrder), kKit, tag});
}

// Reads what the child says until it has said `steps` steps (lines and kits), or has ended; false on a stall.
bool readSteps(Child& child, int steps)
{
    const auto stepsSaid = [&] {
        return int(std::count_if(child.said.begin(), child.said.end(), [](const QString& line) {
            return line.startsWith(QLatin1String("line ")) || line.startsWith(QLatin1String("kit "));
        }));
    };
    while (stepsSaid() < steps) {
        while (child.process.canReadLine())
            child.said << QString::fromUtf8(child.process.readLine()).trimmed();
        if (stepsSaid() >= steps)
            break;
        if (child.process.state() == QProcess::NotRunning)
            return true;
        if (!child.process.waitForReadyRead(kWaitMs) && child.process.state() == QProcess::Running)
            return false;
    }
    return true;
}

int numberAfter(const QStringList& said, const QString& word)
{
    for (const QString& line : said)
        if (line.startsWith(word + QLatin1Char(' ')))
            return line.mid(word.size() + 1).toInt();
    return -1;
}

} // namespace

class CrashPostingTest : public QObject {
    Q_OBJECT

private slots:
    void killedAndRestartedReceivesEachLineOnce()
    {
        for (int round = 0; round < kRounds; ++round) {
            TestShop app;
            addShop(app);
            app.connection().close(); // an embedded database is one process's at a time
            const QString database = app.database.path();
            // A step is a line or a kit; the child is killed after 0 to all but the last of them.
            const int killAfter = QRandomGenerator::global()->bounded(2 * kLines);

            Child first;
            startChild(first, database, QStringLiteral("%1A").arg(round));
            QVERIFY2(first.process.waitForStarted(kWaitMs), "the child did not start");
            QVERIFY2(readSteps(first, killAfter), "the child stalled");
            first.process.kill();
            QVERIFY(first.process.waitForFinished(kWaitMs));
            first.said << QString::fromUtf8(first.process.readAll()).split(u'\n', Qt::SkipEmptyParts);

            Child again;
            startChild(again, database, QStringLiteral("%1B").arg(round));
            QVERIFY(again.process.waitForStarted(kWaitMs));
            QVERIFY2(again.process.waitForFinished(kWaitMs), "the restarted child did not finish");
            again.said << QString::fromUtf8(again.process.readAll()).split(u'\n', Qt::SkipEmptyParts);
            QVERIFY2(again.process.exitStatus() == QProcess::NormalExit && again.process.exitCode() == 0,
                     qPrintable(again.said.join(u'\n')));
            QVERIFY(again.said.contains(QStringLiteral("done")));

            // What the restart found: the lines received before the kill, and only the others still waiting; or,
            // when the kill came after the last line, no order at all.
            const int listed = numberAfter(again.said, QStringLiteral("received"))
                + numberAfter(again.said, QStringLiteral("waiting"));
            QVERIFY2(listed == kLines || listed == 0, qPrintable(again.said.join(u'\n')));
            const int received = listed == 0 ? kLines : numberAfter(again.said, QStringLiteral("received"));
            // The kill may fall after a line's commit and before the child said it.
            const int linesSaid = int(first.said.filter(QRegularExpression(QStringLiteral("^line "))).size());
            QVERIFY2(
                received == linesSaid || received == linesSaid + 1,
                qPrintable(QStringLiteral("round %1: %2 received, %3 said").arg(round).arg(received).arg(linesSaid)));

            app.connection().open();
            QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPRAS WHERE CODIGO = 7"), 0);
            QCOMPARE(countOf(app, "SELECT COUNT(*) FROM COMPPED WHERE CODPED = 7"), 0);
            // Each line's quantity names it: every line once.
            QCOMPARE(countOf(app, "SELECT COUNT(*) FROM ESTFIC WHERE NFISCAL = 77"), kLines);
            QCOMPARE(countOf(app, "SELECT COUNT(DISTINCT ENTRADA) FROM ESTFIC WHERE NFISCAL = 77"), kLines);
            // Every kit has its three rows and three log lines, or nothing.
            QCOMPARE(countOf(app,
                             "SELECT COUNT(*) FROM (SELECT HISTORICO FROM ESTFIC WHERE HISTORICO STARTING 'KIT' "
                             "GROUP BY HISTORICO HAVING COUNT(*) <> 3)"),
                     0);
            const int kitRows = countOf(app, "SELECT COUNT(*) FROM ESTFIC WHERE HISTORICO STARTING 'KIT'");
            // A kit follows each line; the kill may fall between a line and its kit, which nothing owes again.
            QVERIFY2(kitRows == 3 * kLines || kitRows == 3 * (kLines - 1), qPrintable(QString::number(kitRows)));
            QCOMPARE(countOf(app, "SELECT COUNT(*) FROM LOGS"), kitRows);
            // Every counter equals its ledger balance; a kit moves no counter, so its rows are left out.
            for (int n = 0; n < kProducts; ++n) {
                const QVariantMap code{{QStringLiteral("C"), productCode(n)}};
                const double counter = app.scalar("SELECT ESTGERAL FROM PRODUTOS WHERE CODIGO = :C", code).toDouble();
                const double balance = app.scalar("SELECT COALESCE(SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)), 0) "
                                                  "FROM ESTFIC WHERE CODIGO = :C AND HISTORICO NOT STARTING 'KIT'",
                                                  code)
                                           .toDouble();
                QCOMPARE(counter, balance);
                double ordered = 0;
                for (int line = 1; line <= kLines; ++line)
                    if (line % kProducts == n)
                        ordered += line;
                QCOMPARE(counter, ordered);
            }
        }
    }
};

ZELMAR_TEST_MAIN(CrashPostingTest)
#include "tst_crash_posting.moc"
