// Times the period reports end to end to a PDF on a generated shop (LargeShop.h) against their floor: a plain
// grouped ledger statement of the same period written here, read raw under the fastest ledger plan, the printed
// product columns read by one scan (the rebuild's counters written by one MERGE), plus the engine's rendering
// and PDF of the same rows. The periods come from the ledger
// generated: its last whole month, and the whole ledger up to its last day.
// Usage (QT_QPA_PLATFORM=offscreen): period_reports_bench [products] [ledger rows]

#include "LargeShop.h"
#include "data/Connection.h"
#include "data/UnitLogon.h"
#include "ledger/InventoryRebuild.h"
#include "ledger/LedgerBalance.h"
#include "reports/definitions/CompanyHeader.h"
#include "reports/definitions/InventoryLayout.h"
#include "reports/definitions/InventoryRows.h"
#include "reports/definitions/MonthlyBalanceLayout.h"
#include "reports/definitions/MonthlyBalanceRows.h"
#include "reports/definitions/StockPositionLayout.h"
#include "reports/definitions/StockPositionRows.h"
#include "reports/engine/PdfExport.h"
#include "reports/engine/ReportRenderer.h"

#include <QDir>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace zelmar;
using namespace zelmar::bench;
using namespace zelmar::reports;

namespace {

constexpr int kRounds = 4;

struct RawSums {
    QString code;
    double entries = 0;
    double exits = 0;
};

// The grouped statement through the bare driver: no layer, rows into a vector.
std::vector<RawSums> rawGroupedSums(const QSqlDatabase& db, const QString& sql, const QDate& from, const QDate& to)
{
    QSqlQuery query = prepared(db, sql);
    query.bindValue(0, from);
    query.bindValue(1, to);
    check(query.exec(), query);
    std::vector<RawSums> rows;
    while (query.next())
        rows.push_back({query.value(0).toString(), query.value(1).toDouble(), query.value(2).toDouble()});
    query.finish();
    return rows;
}

const QString kGroupedSums =
    QStringLiteral("SELECT CODIGO, SUM(ENTRADA), SUM(SAIDA) FROM ESTFIC WHERE DATA BETWEEN ? AND ? GROUP BY CODIGO%1");

// One period's sums by the ledger plan found fastest for it.
struct FloorSums {
    const QSqlDatabase& db;
    QString plan;
    void operator()(const QDate& from, const QDate& to) const { rawGroupedSums(db, kGroupedSums.arg(plan), from, to); }
};

// The product columns a report prints, every product read once by a natural scan.
void readProducts(const QSqlDatabase& db, const QString& columns)
{
    QSqlQuery query = prepared(db, QStringLiteral("SELECT %1 FROM PRODUTOS").arg(columns));
    check(query.exec(), query);
    const int count = int(columns.count(u',')) + 1;
    while (query.next())
        for (int i = 0; i < count; ++i)
            query.value(i);
    query.finish();
}

// The rebuild's work in the engine: every counter zeroed, then each product with ledger rows to the date set to
// their balance, in one transaction.
void rawRebuild(QSqlDatabase db, const QDate& date, const QString& plan)
{
    if (!db.transaction())
        throw std::runtime_error("no transaction");
    QSqlQuery zero = prepared(db, QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = 0"));
    check(zero.exec(), zero);
    QSqlQuery merge = prepared(
        db, QStringLiteral("MERGE INTO PRODUTOS P USING (SELECT CODIGO, COALESCE(SUM(ENTRADA), 0) - COALESCE(SUM(SAIDA), 0) "
                           "AS SALDO FROM ESTFIC WHERE DATA BETWEEN ? AND ? GROUP BY CODIGO%1) S ON P.CODIGO = S.CODIGO "
                           "WHEN MATCHED THEN UPDATE SET ESTGERAL = S.SALDO").arg(plan));
    merge.bindValue(0, ledgerStartDate());
    merge.bindValue(1, date);
    check(merge.exec(), merge);
    if (!db.commit())
        throw std::runtime_error("the raw rebuild did not commit");
}

void renderToPdf(const ReportLayout& layout, const QString& path) { exportPdf(renderReport(layout), path); }

// The rounds of a report and of its floor alternate, so that a busy machine slows both alike; the best of each.
void compare(const char* label, std::size_t rows, const std::function<void()>& rowsAlone,
             const std::function<void()>& path, const std::function<void()>& floorQuery,
             const std::function<void()>& floorRender)
{
    double rowsSeconds = 1e300, pathSeconds = 1e300, querySeconds = 1e300, renderSeconds = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        pathSeconds = std::min(pathSeconds, best(1, path));
        querySeconds = std::min(querySeconds, best(1, floorQuery));
        renderSeconds = std::min(renderSeconds, best(1, floorRender));
        rowsSeconds = std::min(rowsSeconds, best(1, rowsAlone));
    }
    std::printf("%s: %zu rows; its rows alone %.3f s; floor = raw statements %.3f s + rendering and PDF %.3f s\n",
                label, rows, rowsSeconds, querySeconds, renderSeconds);
    report(label, pathSeconds, querySeconds + renderSeconds, rows);
}

// Each ledger plan timed over each period; the fastest is the floor of that period's reports.
std::pair<FloorSums, FloorSums> chooseFloors(const QSqlDatabase& db, const LedgerSpan& span)
{
    std::vector<FloorSums> chosen;
    for (const auto& [label, from, to] : {std::tuple{"one month", span.monthStart, span.monthEnd},
                                          std::tuple{"whole ledger", ledgerStartDate(), span.last}}) {
        const std::size_t rows = rawGroupedSums(db, kGroupedSums.arg(QString()), from, to).size();
        if (rows == 0)
            throw std::runtime_error(std::string(label) + ": no ledger rows in the period");
        FloorSums fastest{db, {}};
        double fastestSeconds = 1e300;
        for (const QString& plan : ledgerPlans()) {
            const QString sql = kGroupedSums.arg(plan);
            const double seconds = best(kRounds, [&] { rawGroupedSums(db, sql, from, to); });
            std::printf("grouped sums, %-12s %zu products, plan%-44s %7.3f s\n", label, rows,
                        plan.isEmpty() ? " Firebird's own" : qPrintable(plan.mid(5)), seconds);
            if (seconds < fastestSeconds) {
                fastestSeconds = seconds;
                fastest.plan = plan;
            }
        }
        chosen.push_back(fastest);
    }
    return {chosen[0], chosen[1]};
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // fonts for the rendering, no widgets
    return runOnLargeShop(argc, argv, 20000, [](const LargeShopRun& shop) {
        Connection& connection = shop.connection;
        const QSqlDatabase db = connection.database();
        const CompanyRow company = readCompanyRow(connection);
        const QString pdf = shop.home.filePath(QStringLiteral("report.pdf"));
        const LedgerSpan span = ledgerSpan(connection);
        const QDate monthStart = span.monthStart, monthEnd = span.monthEnd, date = span.last;
        const auto shown = [](const QDate& day) { return day.toString(QStringLiteral("dd/MM/yy")); };
        const auto [monthSums, ledgerSums] = chooseFloors(db, span);

        const MonthlyBalanceRequest balance{monthStart, monthEnd, 0, ValueBasis::Average, false};
        const std::vector<MonthlyBalanceRow> balanceRows = *readMonthlyBalanceRows(connection, balance);
        const QString period = shown(monthStart) + QStringLiteral(" a ") + shown(monthEnd);
        compare(
            "monthly balance to a PDF", balanceRows.size(), [&] { readMonthlyBalanceRows(connection, balance); },
            [&] {
                renderToPdf(monthlyBalanceLayout(*readMonthlyBalanceRows(connection, balance),
                                                 readCompanyRow(connection), period, QStringLiteral("Medio")),
                            pdf);
            },
            [&] {
                ledgerSums(ledgerStartDate(), monthStart.addDays(-1));
                monthSums(monthStart, monthEnd);
                readProducts(db, QStringLiteral("CODIGO, NOME, CLASSE, NCM, UNIDADE, MEDIO"));
            },
            [&] { renderToPdf(monthlyBalanceLayout(balanceRows, company, period, QStringLiteral("Medio")), pdf); });

        const StockPositionRequest position{date, QStringLiteral("000000"), ValueBasis::Sale, StockFilter::All};
        const std::vector<StockPositionRow> positionRows = *readStockPositionRows(connection, position);
        const QString dateText = shown(date);
        compare(
            "stock position to a PDF", positionRows.size(), [&] { readStockPositionRows(connection, position); },
            [&] {
                renderToPdf(stockPositionLayout(*readStockPositionRows(connection, position),
                                                readCompanyRow(connection), dateText, QStringLiteral("VENDA")),
                            pdf);
            },
            [&] {
                ledgerSums(ledgerStartDate(), date);
                readProducts(db, QStringLiteral("CODIGO, REFERENCIA, NOME, CLASSE, IMPFISCAL, NCM, UNIDADE, VALOR"));
            },
            [&] { renderToPdf(stockPositionLayout(positionRows, company, dateText, QStringLiteral("VENDA")), pdf); });

        rebuildStockCounters(connection, date);
        const std::vector<InventoryRow> inventoryRows =
            readInventoryRows(connection, QStringLiteral("000000"), InventoryBasis::Cost);
        compare(
            "inventory rebuild and PDF", inventoryRows.size(), [&] { rebuildStockCounters(connection, date); },
            [&] {
                rebuildStockCounters(connection, date);
                renderToPdf(
                    inventoryLayout(readInventoryRows(connection, QStringLiteral("000000"), InventoryBasis::Cost),
                                    readCompanyRow(connection), dateText, QStringLiteral("Custo")),
                    pdf);
            },
            [&] {
                rawRebuild(db, date, ledgerSums.plan);
                readProducts(db, QStringLiteral("CODIGO, NOME, UNIDADE, CLASSE, ESTGERAL, CUSTO"));
            },
            [&] { renderToPdf(inventoryLayout(inventoryRows, company, dateText, QStringLiteral("Custo")), pdf); });
    });
}
