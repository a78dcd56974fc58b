#pragma once

// A large generated shop for the benchmarks, and the small helpers they share to time a path against its
// raw floor.

#include <QDate>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

namespace zelmar {

class Connection;
class TLOGON;

namespace bench {

// The code of the i-th generated product ("000001" for 0).
QString productCode(int i);

void check(bool ok, const QSqlQuery& query);
QSqlQuery prepared(const QSqlDatabase& db, const QString& sql);

// The sample shop (sample/SampleShop.h) with this many products and ledger rows, each product's rows
// scattered through the ledger: products with every column filled, counters that agree with the ledger,
// in one transaction; the generators then continue after them.
void generateLargeShop(Connection& connection, int products, int ledgerRows);

// Switches forced writes off on a database nobody is attached to.
void switchForcedWritesOff(const QString& path);

// A new embedded database in `folder` (forced writes off, so the disk flush of a commit does not hide what
// the layers cost), filled by generateLargeShop, opened through the connection module.
Connection& openLargeShop(TLOGON& logon, const QDir& folder, int products, int ledgerRows);

// What a benchmark runs on: the opened large shop, the folder it lives in, and its size.
struct LargeShopRun {
    TLOGON& logon;
    Connection& connection;
    QDir home;
    int products;
    int ledgerRows;
};
// Opens the large shop the command line asks for, [products] [ledger rows] (at least 1000 products; by
// default `defaultProducts` and a million ledger rows), in a fresh ZELMAR_HOME, and runs `bench` on it.
// 0, or 2 with the message on stderr when anything throws.
int runOnLargeShop(int argc, char** argv, int defaultProducts, const std::function<void(const LargeShopRun&)>& bench);

// The days the shop's ledger covers, read from the ledger itself, and the last whole calendar month in it: what
// a benchmark's periods and dates are taken from, so that they hold rows.
struct LedgerSpan {
    QDate first;
    QDate last;
    QDate monthStart;
    QDate monthEnd;
    QDate middle() const { return first.addDays(first.daysTo(last) / 2); }
};
LedgerSpan ledgerSpan(Connection& connection);

// The better of some rounds, in seconds.
double best(int rounds, const std::function<void()>& run);
// The plans a plain statement over a period's ledger rows may be read by: Firebird's own, a natural scan, the date
// index. A floor's statement marks the place of the plan (inside its grouped select) with %1.
QStringList ledgerPlans();
// Each writing of `sql` (one per ledger plan) run by `run` for some rounds; the best time of the fastest.
double fastestPlan(int rounds, const QString& sql, const std::function<void(const QString&)>& run);

// One line: the path's time, its floor's and the ratio.
void report(const char* path, double pathSeconds, double floorSeconds);
// The same with the number of rows the path read; throws when it read none, since a figure over no rows
// measures nothing.
void report(const char* path, double pathSeconds, double floorSeconds, std::size_t rows);

} // namespace bench
} // namespace zelmar
