/*
 * Builds a throwaway Firebird shop in a temporary folder, hands it to a benchmark callback, and
 * supplies the callback with timing, query and printing helpers. runOnLargeShop drives it: it sets
 * ZELMAR_HOME, lets openLargeShop create, fill and reopen the database, then calls the benchmark.
 * Inside the callback, best or fastestPlan yields seconds and report prints them beside the
 * floor's. Failures travel as exceptions up to runOnLargeShop, which turns them into an exit code.
 */
#include "LargeShop.h"

#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "data/UnitLogon.h"
#include "sample/SampleShop.h"

#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace zelmar::bench {

QString productCode(int i) { return sampleProductCode(i); }

// The query comes by reference, so in check(query.exec(), query) its error text is read after the
// call has run.
void check(bool ok, const QSqlQuery& query)
{
    if (!ok)
        throw std::runtime_error(query.lastError().text().toStdString());
}

QSqlQuery prepared(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    // Qt wants forward-only mode set before the statement is prepared; rows can then be read only
    // from first to last.
    query.setForwardOnly(true);
    check(query.prepare(sql), query);
    return query;
}

void generateLargeShop(Connection& connection, int products, int ledgerRows)
{
    generateSampleShop(connection, {.products = products, .ledgerRows = ledgerRows, .scatter = true});
}

double best(int rounds, const std::function<void()>& run)
{
    // Larger than any real time, so the first round replaces it; with no rounds it comes back
    // unchanged.
    double seconds = 1e300;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        seconds = std::min(seconds, timer.nsecsElapsed() / 1e9);
    }
    return seconds;
}

QStringList ledgerPlans()
{
    // The leading space lets a plan be spliced straight after GROUP BY CODIGO, and the empty entry
    // leaves the statement as it is. period_reports_bench cuts the first five characters, " PLAN",
    // when printing, so keep that prefix.
    return {QString(), QStringLiteral(" PLAN SORT (ESTFIC NATURAL)"), QStringLiteral(" PLAN SORT (ESTFIC INDEX (IDX_ESTFIC_DATA))")};
}

double fastestPlan(int rounds, const QString& sql, const std::function<void(const QString&)>& run)
{
    double seconds = 1e300;
    for (const QString& plan : ledgerPlans()) {
        const QString written = sql.arg(plan);
        seconds = std::min(seconds, best(rounds, [&] { run(written); }));
    }
    return seconds;
}

void report(const char* path, double pathSeconds, double floorSeconds)
{
    std::printf("%-44s %9.4f s  floor %9.4f s  ratio %5.2f\n", path, pathSeconds, floorSeconds, pathSeconds / floorSeconds);
    // Shows the line as soon as it is measured, even when the output goes to a pipe or file.
    std::fflush(stdout);
}

void report(const char* path, double pathSeconds, double floorSeconds, std::size_t rows)
{
    if (rows == 0)
        throw std::runtime_error(std::string(path) + ": the path read no rows");
    std::printf("%-44s %9.4f s  floor %9.4f s  ratio %5.2f  %zu rows\n", path, pathSeconds, floorSeconds,
                pathSeconds / floorSeconds, rows);
    std::fflush(stdout);
}

LedgerSpan ledgerSpan(Connection& connection)
{
    QSqlQuery query = prepared(connection.database(), QStringLiteral("SELECT MIN(DATA), MAX(DATA) FROM ESTFIC"));
    check(query.exec(), query);
    // An empty ledger still gives one row, of nulls; the dates then come out invalid and the test
    // below throws.
    query.next();
    const QDate first = query.value(0).toDate();
    const QDate last = query.value(1).toDate();
    query.finish();
    // 62 days put the whole previous month inside the ledger: from 1 July to 31 August, the
    // longest case, is 61 days.
    if (!first.isValid() || first.daysTo(last) < 62)
        throw std::runtime_error("the ledger does not cover two months");
    // The month before the last day's month, even when that day ends its own: 15 March 2024 gives
    // 1 to 29 February.
    const QDate monthEnd = QDate(last.year(), last.month(), 1).addDays(-1);
    const LedgerSpan span{first, last, QDate(monthEnd.year(), monthEnd.month(), 1), monthEnd};
    std::printf("ledger from %s to %s; one month: %s to %s\n", qPrintable(first.toString(Qt::ISODate)),
                qPrintable(last.toString(Qt::ISODate)), qPrintable(span.monthStart.toString(Qt::ISODate)),
                qPrintable(monthEnd.toString(Qt::ISODate)));
    return span;
}

void switchForcedWritesOff(const QString& path)
{
    // Waits for gfix to end; a program that cannot be started or crashes gives a negative code and
    // throws too.
    if (QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"),
                                                    QStringLiteral("-user"), QStringLiteral("SYSDBA"), path}) != 0)
        throw std::runtime_error("gfix could not switch forced writes off");
}

Connection& openLargeShop(TLOGON& logon, const QDir& folder, int products, int ledgerRows)
{
    const QString path = folder.filePath(QStringLiteral("scale.fdb"));
    createDatabase(path, Settings());
    Connection& connection = logon.Logon();
    connection.setDatabaseName(path);
    connection.setPassword(Settings().databasePassword());
    connection.open();
    // Times the generation alone, not the creation of the database.
    QElapsedTimer timer;
    timer.start();
    generateLargeShop(connection, products, ledgerRows);
    std::printf("generated %d products and %d ledger rows in %.1f s\n", products, ledgerRows, timer.nsecsElapsed() / 1e9);
    // The generation switches forced writes on again when it ends.
    connection.close();
    switchForcedWritesOff(path);
    connection.open();
    return connection;
}

int runOnLargeShop(int argc, char** argv, int defaultProducts, const std::function<void(const LargeShopRun&)>& bench)
{
    // Text that is not a number reads as 0 and is raised to 1000.
    const int products = argc > 1 ? std::max(1000, std::atoi(argv[1])) : defaultProducts;
    const int ledgerRows = argc > 2 ? std::max(0, std::atoi(argv[2])) : 1000000;
    // Declared before the try block, so the folder is deleted only after logon has been destroyed.
    QTemporaryDir home;
    qputenv("ZELMAR_HOME", home.path().toLocal8Bit());
    try {
        TLOGON logon;
        const QDir folder(home.path());
        Connection& connection = openLargeShop(logon, folder, products, ledgerRows);
        bench({logon, connection, folder, products, ledgerRows});
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}

} // namespace zelmar::bench
