// Posts single-item movements twice into copies of a generated shop (LargeShop.h), on products scattered
// through it whose rows lie among the whole ledger's: through the posting service, and as the very same
// statements written as raw prepared Qt SQL on one connection. Prints both rates, the ratio, and checks that
// both left the same ledger and counters. Forced writes are off, so the disk flush of each commit does not hide
// what the layers cost in processor time. Usage: posting_bench [products] [ledger rows] [postings]

#include "LargeShop.h"

#include "core/Settings.h"
#include "data/Connection.h"
#include "data/UnitLogon.h"
#include "ledger/LedgerBalance.h"
#include "ledger/PostingRules.h"
#include "ledger/StockPosting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

using namespace zelmar;
using namespace zelmar::bench;

namespace {

// What is posted: each posting's product and the day; its kind, quantity and cost follow from its number.
struct Postings {
    // The position in this list is the posting number that isEntry, quantity and unitCost take. A
    // code may occur more than once.
    QStringList codes;
    QDate date;
    int count() const { return int(codes.size()); }
};

// Draws the products with a fixed seed, so the same arguments give the same list in each run, and
// both sides post one shared list.
Postings scatteredPostings(int count, int products, const QDate& date)
{
    QRandomGenerator random(23);
    Postings postings{{}, date};
    // bounded leaves out its upper limit, so the indexes run from 0 to products - 1, the generated
    // ones.
    for (int i = 0; i < count; ++i)
        postings.codes << productCode(int(random.bounded(products)));
    return postings;
}

// Even numbers are entries and odd ones exits, so the two kinds alternate and both update
// statements get used.
bool isEntry(int i) { return i % 2 == 0; }
// Runs through 1 to 7 and starts again: posting 9 moves 1 + 2 = 3 units.
double quantity(int i) { return 1 + i % 7; }
// Runs from 1.00 to 4.00 in quarters, which a double holds exactly: posting 5 costs 1 + 5 / 4.0 =
// 2.25. The 4.0 keeps the division from dropping the fraction.
double unitCost(int i) { return 1 + (i % 13) / 4.0; }

// The service's form of posting i. postRaw binds the same history text, quantity and cost by hand,
// so a change here needs its counterpart there.
PostingRequest requestFor(const Postings& postings, int i)
{
    PostingRequest request;
    request.kind = isEntry(i) ? PostingKind::Entry : PostingKind::Exit;
    request.productCode = postings.codes[i];
    request.date = postings.date;
    request.history = QStringLiteral("BENCH %1").arg(i);
    request.quantity = quantity(i);
    request.unitCost = unitCost(i);
    request.supplier = 1;
    request.client = 0;
    request.costCentre = 0;
    return request;
}

double postThroughService(const QString& path, const Postings& postings)
{
    Connection connection;
    connection.setDatabaseName(path);
    connection.setPassword(Settings().databasePassword());
    connection.open();
    StockPosting posting(connection);
    // Started once the connection is open and the service built, so only the postings are timed;
    // building each request counts as well.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < postings.count(); ++i)
        posting.post(requestFor(postings, i));
    return timer.nsecsElapsed() / 1e9;
}

// The statements the service runs for these postings, values computed the same way. Qt's Firebird driver
// ties a statement to the transaction it was prepared in, so each is prepared inside the posting's one.
double postRaw(const QString& path, const Postings& postings)
{
    // A connection name of its own keeps this one apart from Qt's default connection. It is
    // removed at the end, so the next round can add it again.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("raw"));
    db.setDatabaseName(path);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(Settings().databasePassword());
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    // Both texts are made before the clock starts.
    const QString updateEntrySql =
        QStringLiteral("UPDATE PRODUTOS SET CUSTO = :CUSTO, ESTGERAL = :ESTGERAL, MEDIO = :MEDIO WHERE ID = :ID");
    const QString updateExitSql = QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = :ESTGERAL WHERE ID = :ID");
    double seconds = 0;
    {
        const QDate today = postings.date;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < postings.count(); ++i) {
            const QString code = postings.codes[i];
            const double q = quantity(i);
            const double c = unitCost(i);
            // One transaction for each posting. A later posting of the same product therefore
            // starts from the committed counters of the earlier one.
            if (!db.transaction())
                throw std::runtime_error(db.lastError().text().toStdString());
            // GEN_ID advances the generator and returns the new value, which becomes the ledger
            // row's ID.
            QSqlQuery draw = prepared(db, QStringLiteral("SELECT GEN_ID(EstFic,1) AS teste FROM GeraID"));
            check(draw.exec(), draw);
            draw.next();
            const int id = draw.value(0).toInt();
            draw.finish();
            // The columns are read by position: 0 is the product's ID, 1 its stock, 2 its average
            // cost and 4 its minimum. A change to the column order in lockProductSql has to be
            // followed here.
            QSqlQuery lock = prepared(db, lockProductSql());
            lock.bindValue(QStringLiteral(":CODIGO"), code);
            check(lock.exec(), lock);
            lock.next();
            const int productId = lock.value(0).toInt();
            const double stock = lock.value(1).toDouble();
            const double average = lock.value(2).toDouble();
            const double minimum = lock.value(4).toDouble();
            lock.finish();
            // Read before the insert, so the sums leave out the posting being made; averageCost
            // and minimumStockCheck get the balance from before it.
            QSqlQuery sums = prepared(db, ledgerSumsToDateSql());
            sums.bindValue(QStringLiteral(":CODIGO"), code);
            sums.bindValue(QStringLiteral(":INICIO"), ledgerStartDate());
            sums.bindValue(QStringLiteral(":FIM"), today);
            check(sums.exec(), sums);
            sums.next();
            const double s = roundedAsShown(QStringLiteral("0.0"), sums.value(1).toDouble() - sums.value(0).toDouble());
            sums.finish();
            QSqlQuery insert = prepared(db, insertLedgerRowSql());
            insert.bindValue(QStringLiteral(":ID"), id);
            insert.bindValue(QStringLiteral(":CODIGO"), code);
            insert.bindValue(QStringLiteral(":DATA"), today);
            insert.bindValue(QStringLiteral(":HISTORICO"), QStringLiteral("BENCH %1").arg(i));
            // The side that does not apply is bound as null, not 0. Posting 3 is an exit of 1 + 3
            // = 4 units: ENTRADA is null and SAIDA is 4.
            insert.bindValue(QStringLiteral(":ENTRADA"), isEntry(i) ? QVariant(q) : QVariant());
            insert.bindValue(QStringLiteral(":SAIDA"), isEntry(i) ? QVariant() : QVariant(q));
            insert.bindValue(QStringLiteral(":NFISCAL"), QVariant());
            insert.bindValue(QStringLiteral(":PEDIDO"), 1);
            insert.bindValue(QStringLiteral(":VALOR"), c);
            insert.bindValue(QStringLiteral(":CLIENTE"), 0);
            insert.bindValue(QStringLiteral(":CCUSTO"), 0);
            check(insert.exec(), insert);
            // An entry rewrites cost, stock and average, an exit the stock alone, so each kind has
            // its own statement and its own set of values to bind. The result of minimumStockCheck
            // on an exit changes nothing here.
            QSqlQuery update = prepared(db, isEntry(i) ? updateEntrySql : updateExitSql);
            if (isEntry(i)) {
                update.bindValue(QStringLiteral(":CUSTO"), c);
                // The new counter starts from the stored stock, while the average below is worked
                // out from the ledger balance s. When averageCost gives no value, the old average
                // is written back.
                update.bindValue(QStringLiteral(":ESTGERAL"), stock + q);
                update.bindValue(QStringLiteral(":MEDIO"), averageCost(average, s, q, c).value_or(average));
            } else {
                (void)minimumStockCheck(minimum, s, q);
                update.bindValue(QStringLiteral(":ESTGERAL"), stock - q);
            }
            // Addresses the product by the ID read with the lock, not by its code.
            update.bindValue(QStringLiteral(":ID"), productId);
            check(update.exec(), update);
            if (!db.commit())
                throw std::runtime_error(db.lastError().text().toStdString());
        }
        // Taken before the connection is closed, so closing and removing it stay out of the
        // figure.
        seconds = timer.nsecsElapsed() / 1e9;
    }
    db.close();
    // The handle has to be let go before the name is removed, since Qt warns of a connection still
    // in use while a copy of it exists.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return seconds;
}

// What both runs must leave behind alike.
QString outcome(const QString& path)
{
    // A fresh connection, opened after the run has ended, sees what was committed to the file.
    Connection connection;
    connection.setDatabaseName(path);
    connection.setPassword(Settings().databasePassword());
    connection.open();
    // The two shops are compared as this text; the averages enter it with six decimals.
    const QString text = QStringLiteral("ledger rows %1, sum of ESTGERAL %2, sum of MEDIO %3")
                             .arg(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ESTFIC")).toInt())
                             .arg(connection.scalar(QStringLiteral("SELECT SUM(ESTGERAL) FROM PRODUTOS")).toDouble())
                             .arg(connection.scalar(QStringLiteral("SELECT SUM(MEDIO) FROM PRODUTOS")).toDouble(), 0, 'f', 6);
    connection.close();
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The first two arguments are read by runOnLargeShop. At least one posting is made, which also
    // keeps report from throwing over zero rows.
    const int count = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10000;
    return runOnLargeShop(argc, argv, 20000, [count](const LargeShopRun& shop) {
        // Dated on the ledger's last day, so the sums to date take in the product's rows up to the
        // end of the ledger. The day must be read before the connection is closed below.
        const Postings postings = scatteredPostings(count, shop.products, ledgerSpan(shop.connection).last);
        const QString generated = shop.connection.databaseName();
        // Closed so that the file is copied while this connection is not using it.
        shop.connection.close();
        // Two rounds, each side on its own copy of the generated shop; the better time of each counts.
        double raw = 1e300;
        double service = 1e300;
        QString rawOutcome;
        QString serviceOutcome;
        for (int round = 0; round < 2; ++round) {
            // QFile::copy does not overwrite, so each round has file names of its own.
            const QString rawPath = shop.home.filePath(QStringLiteral("raw%1.fdb").arg(round));
            const QString servicePath = shop.home.filePath(QStringLiteral("service%1.fdb").arg(round));
            if (!QFile::copy(generated, rawPath) || !QFile::copy(generated, servicePath))
                throw std::runtime_error("the generated shop could not be copied");
            raw = std::min(raw, postRaw(rawPath, postings));
            service = std::min(service, postThroughService(servicePath, postings));
            // Overwritten in each round, so the comparison at the end is of the last round's two
            // shops. They must be read before the files are removed.
            rawOutcome = outcome(rawPath);
            serviceOutcome = outcome(servicePath);
            // Removing both copies keeps no more than three databases on disk at a time, the
            // generated one included.
            QFile::remove(rawPath);
            QFile::remove(servicePath);
        }
        std::printf("%d single-item postings over products scattered among %d, %d ledger rows beside them\n", count,
                    shop.products, shop.ledgerRows);
        // Rates from the better times: 10000 postings in 4 s print as 2500 postings/s.
        std::printf("raw prepared statements: %8.0f postings/s\nposting service:         %8.0f postings/s\n", count / raw,
                    count / service);
        // Here the service's seconds are divided by the raw ones, so a ratio of 1.25 means the
        // service took a quarter longer.
        report("single-item postings", service, raw, std::size_t(count));
        std::printf("raw:     %s\nservice: %s\n", qPrintable(rawOutcome), qPrintable(serviceOutcome));
        // Thrown after both outcomes are printed, so the differing figures can be seen;
        // runOnLargeShop then returns 2.
        if (rawOutcome != serviceOutcome)
            throw std::runtime_error("the service and the raw statements left different shops");
    });
}
