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

#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <tuple>
#include <vector>

using namespace zelmar;
using namespace zelmar::bench;
using namespace zelmar::reports;

namespace {

constexpr int kRounds = 3;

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
    const int products = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 20000;
    const int ledgerRows = argc > 2 ? std::max(0, std::atoi(argv[2])) : 1000000;
    QTemporaryDir home;
    qputenv("ZELMAR_HOME", home.path().toLocal8Bit());
    try {
        TLOGON logon;
        Connection& connection = openLargeShop(logon, QDir(home.path()), products, ledgerRows);
        const QSqlDatabase db = connection.database();
        const CompanyRow company = readCompanyRow(connection);
        const QString pdf = QDir(home.path()).filePath(QStringLiteral("report.pdf"));
        // The generated ledger runs from 2001 over about 22 years.
        const QDate monthStart(2015, 6, 1), monthEnd(2015, 6, 30), date(2022, 12, 31);

        benchPlans(connection, monthStart, monthEnd, date);

        const MonthlyBalanceRequest balance{monthStart, monthEnd, 0, ValueBasis::Average, false};
        const std::vector<MonthlyBalanceRow> balanceRows = *readMonthlyBalanceRows(connection, balance);
        const double balancePath = best(kRounds, [&] {
            renderToPdf(monthlyBalanceLayout(*readMonthlyBalanceRows(connection, balance), readCompanyRow(connection),
                                             QStringLiteral("01/06/15 a 30/06/15"), QStringLiteral("Medio")),
                        pdf);
        });
        const double balanceQuery = best(kRounds, [&] {
            rawGroupedSums(db, withPlan(), ledgerStartDate(), monthStart.addDays(-1));
            rawGroupedSums(db, withPlan(), monthStart, monthEnd);
        });
        const double balanceRender = best(kRounds, [&] {
            renderToPdf(monthlyBalanceLayout(balanceRows, company, QStringLiteral("01/06/15 a 30/06/15"),
                                             QStringLiteral("Medio")),
                        pdf);
        });
        std::printf("monthly balance: %zu rows; floor = two grouped statements %.3f s + rendering and PDF %.3f s\n",
                    balanceRows.size(), balanceQuery, balanceRender);
        report("monthly balance to a PDF", balancePath, balanceQuery + balanceRender);

        const StockPositionRequest position{date, QStringLiteral("000000"), ValueBasis::Sale, StockFilter::All};
        const std::vector<StockPositionRow> positionRows = *readStockPositionRows(connection, position);
        const double positionPath = best(kRounds, [&] {
            renderToPdf(stockPositionLayout(*readStockPositionRows(connection, position), readCompanyRow(connection),
                                            QStringLiteral("31/12/22"), QStringLiteral("VENDA")),
                        pdf);
        });
        const double positionQuery = best(kRounds, [&] { rawGroupedSums(db, withPlan(), ledgerStartDate(), date); });
        const double positionRender = best(kRounds, [&] {
            renderToPdf(stockPositionLayout(positionRows, company, QStringLiteral("31/12/22"), QStringLiteral("VENDA")),
                        pdf);
        });
        std::printf("stock position: %zu rows; floor = grouped statement %.3f s + rendering and PDF %.3f s\n",
                    positionRows.size(), positionQuery, positionRender);
        report("stock position to a PDF", positionPath, positionQuery + positionRender);

        const double inventoryPath = best(kRounds, [&] {
            rebuildStockCounters(connection, date);
            renderToPdf(inventoryLayout(readInventoryRows(connection, QStringLiteral("000000"), InventoryBasis::Cost),
                                        readCompanyRow(connection), QStringLiteral("31/12/22"),
                                        QStringLiteral("Custo")),
                        pdf);
        });
        const std::vector<InventoryRow> inventoryRows =
            readInventoryRows(connection, QStringLiteral("000000"), InventoryBasis::Cost);
        const double inventoryQuery = best(kRounds, [&] { rawGroupedSums(db, withPlan(), ledgerStartDate(), date); });
        const double inventoryRender = best(kRounds, [&] {
            renderToPdf(inventoryLayout(inventoryRows, company, QStringLiteral("31/12/22"), QStringLiteral("Custo")),
                        pdf);
        });
        const double rebuildAlone = best(kRounds, [&] { rebuildStockCounters(connection, date); });
        std::printf("inventory: %zu rows; floor = grouped statement %.3f s + rendering and PDF %.3f s; the rebuild "
                    "alone %.3f s\n",
                    inventoryRows.size(), inventoryQuery, inventoryRender, rebuildAlone);
        report("inventory rebuild and PDF", inventoryPath, inventoryQuery + inventoryRender);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
