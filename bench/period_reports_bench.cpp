// Times the period reports end to end to a PDF on a generated shop (LargeShop.h) against their floor: the raw
// grouped ledger statement of the same period run here, plus the engine's rendering and PDF of the same rows.
// Also times the grouped statement with the plan it names against the plan Firebird picks by itself.
// Usage (QT_QPA_PLATFORM=offscreen): period_reports_bench [products] [ledger rows]

#include "LargeShop.h"
#include "data/Connection.h"
#include "data/UnitLogon.h"
#include "ledger/InventoryRebuild.h"
#include "ledger/LedgerBalance.h"
#include "ledger/LedgerSumsByProduct.h"
#include "reports/CompanyHeader.h"
#include "reports/InventoryLayout.h"
#include "reports/InventoryRows.h"
#include "reports/MonthlyBalanceLayout.h"
#include "reports/MonthlyBalanceRows.h"
#include "reports/StockPositionLayout.h"
#include "reports/StockPositionRows.h"
#include "reports/engine/PdfExport.h"
#include "reports/engine/ReportRenderer.h"
#include "ui/Application.h"

#include <QDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>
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

QString withPlan()
{
    return QString(ledgerSumsByProductSql())
        .replace(QStringLiteral(":INICIO"), QStringLiteral("?"))
        .replace(QStringLiteral(":FIM"), QStringLiteral("?"));
}

QString withoutPlan()
{
    return QStringLiteral(
        "SELECT CODIGO, SUM(ENTRADA), SUM(SAIDA) FROM ESTFIC WHERE DATA BETWEEN ? AND ? GROUP BY CODIGO");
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
    std::printf("%s: %zu rows; its rows alone %.3f s; floor = grouped statement(s) %.3f s + rendering and PDF %.3f s\n",
                label, rows, rowsSeconds, querySeconds, renderSeconds);
    report(label, pathSeconds, querySeconds + renderSeconds);
}

void benchPlans(Connection& connection, const QDate& monthStart, const QDate& monthEnd, const QDate& date)
{
    const QSqlDatabase db = connection.database();
    for (const auto& [label, from, to] :
         {std::tuple{"one month", monthStart, monthEnd}, std::tuple{"from 2001", ledgerStartDate(), date}}) {
        const double named = best(kRounds, [&] { rawGroupedSums(db, withPlan(), from, to); });
        const double natural = best(kRounds, [&] { rawGroupedSums(db, withoutPlan(), from, to); });
        std::printf("grouped statement, %-10s  PLAN SORT (date index) %7.3f s   Firebird's own plan %7.3f s\n", label,
                    named, natural);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Application app(argc, argv);
    return runOnLargeShop(argc, argv, 20000, [](const LargeShopRun& shop) {
        Connection& connection = shop.connection;
        const QSqlDatabase db = connection.database();
        const CompanyRow company = readCompanyRow(connection);
        const QString pdf = shop.home.filePath(QStringLiteral("report.pdf"));
        // The generated ledger runs from 2001 over about 22 years.
        const QDate monthStart(2015, 6, 1), monthEnd(2015, 6, 30), date(2022, 12, 31);

        benchPlans(connection, monthStart, monthEnd, date);

        const MonthlyBalanceRequest balance{monthStart, monthEnd, 0, ValueBasis::Average, false};
        const std::vector<MonthlyBalanceRow> balanceRows = *readMonthlyBalanceRows(connection, balance);
        const QString period = QStringLiteral("01/06/15 a 30/06/15");
        compare(
            "monthly balance to a PDF", balanceRows.size(), [&] { readMonthlyBalanceRows(connection, balance); },
            [&] {
                renderToPdf(monthlyBalanceLayout(*readMonthlyBalanceRows(connection, balance),
                                                 readCompanyRow(connection), period, QStringLiteral("Medio")),
                            pdf);
            },
            [&] {
                rawGroupedSums(db, withPlan(), ledgerStartDate(), monthStart.addDays(-1));
                rawGroupedSums(db, withPlan(), monthStart, monthEnd);
            },
            [&] { renderToPdf(monthlyBalanceLayout(balanceRows, company, period, QStringLiteral("Medio")), pdf); });

        const StockPositionRequest position{date, QStringLiteral("000000"), ValueBasis::Sale, StockFilter::All};
        const std::vector<StockPositionRow> positionRows = *readStockPositionRows(connection, position);
        const QString dateText = QStringLiteral("31/12/22");
        compare(
            "stock position to a PDF", positionRows.size(), [&] { readStockPositionRows(connection, position); },
            [&] {
                renderToPdf(stockPositionLayout(*readStockPositionRows(connection, position),
                                                readCompanyRow(connection), dateText, QStringLiteral("VENDA")),
                            pdf);
            },
            [&] { rawGroupedSums(db, withPlan(), ledgerStartDate(), date); },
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
            [&] { rawGroupedSums(db, withPlan(), ledgerStartDate(), date); },
            [&] { renderToPdf(inventoryLayout(inventoryRows, company, dateText, QStringLiteral("Custo")), pdf); });
    });
}
