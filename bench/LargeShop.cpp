#include "LargeShop.h"

#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "data/UnitLogon.h"
#include "ledger/SampleShop.h"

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

namespace zelmar::bench {

QString productCode(int i) { return sampleProductCode(i); }

void check(bool ok, const QSqlQuery& query)
{
    if (!ok)
        throw std::runtime_error(query.lastError().text().toStdString());
}

QSqlQuery prepared(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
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
    double seconds = 1e300;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        seconds = std::min(seconds, timer.nsecsElapsed() / 1e9);
    }
    return seconds;
}

void report(const char* path, double pathSeconds, double floorSeconds)
{
    std::printf("%-44s %9.4f s  floor %9.4f s  ratio %5.2f\n", path, pathSeconds, floorSeconds, pathSeconds / floorSeconds);
    std::fflush(stdout);
}

Connection& openLargeShop(TLOGON& logon, const QDir& folder, int products, int ledgerRows)
{
    const QString path = folder.filePath(QStringLiteral("scale.fdb"));
    createDatabase(path, Settings());
    if (QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"),
                                                    QStringLiteral("-user"), QStringLiteral("SYSDBA"), path}) != 0)
        throw std::runtime_error("gfix could not switch forced writes off");
    Connection& connection = logon.Logon();
    connection.setDatabaseName(path);
    connection.setPassword(Settings().databasePassword());
    connection.open();
    QElapsedTimer timer;
    timer.start();
    generateLargeShop(connection, products, ledgerRows);
    std::printf("generated %d products and %d ledger rows in %.1f s (forced writes off)\n", products, ledgerRows,
                timer.nsecsElapsed() / 1e9);
    connection.reopen();
    return connection;
}

int runOnLargeShop(int argc, char** argv, int defaultProducts, const std::function<void(const LargeShopRun&)>& bench)
{
    const int products = argc > 1 ? std::max(1000, std::atoi(argv[1])) : defaultProducts;
    const int ledgerRows = argc > 2 ? std::max(0, std::atoi(argv[2])) : 1000000;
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
