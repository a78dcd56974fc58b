/*
 * Works out the monthly balance in memory by joining ledger sums to the product table. The ledger
 * is summed twice, up to the day before the start and within the period, and both results meet in
 * one hash by product code. The products are then read once, matched by trimmed code, filtered and
 * finally sorted. A cancel from the progress callback ends the work with nullopt before the
 * product statement runs.
 */
#include "reports/definitions/MonthlyBalanceRows.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "ledger/LedgerBalance.h"
#include "ledger/LedgerSumsByProduct.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace zelmar::reports {

namespace {

// A code's sums in the balance: the balance before the period and the movement within it.
struct PeriodSums {
    double previous = 0;
    double entries = 0;
    double exits = 0;
    bool taken = false; // the first product of the code took them; another product of that code gets none
};

// The positions follow the SELECT in readMonthlyBalanceRows: 5 is CUSTO, 6 VALOR, 7 MEDIO. A null
// reads as 0, so an average that is null or zero falls back to the cost.
double unitValueOf(const QSqlQuery& query, ValueBasis basis)
{
    const double cost = query.value(5).toDouble();
    switch (basis) {
    case ValueBasis::Sale: return query.value(6).toDouble();
    case ValueBasis::Average: {
        const double average = query.value(7).toDouble();
        return average != 0.0 ? average : cost;
    }
    default: return cost;
    }
}

bool isListed(const PeriodSums& sums, bool positiveOnly)
{
    // 5 before, 2 in and 8 out end at -1 and drop the product; an end of exactly 0 passes.
    if (positiveOnly && sums.previous + sums.entries - sums.exits < 0)
        return false;
    // Movement alone is enough: 0 before, 4 in and 4 out is listed although it ends at zero.
    return sums.previous != 0 || sums.entries != 0 || sums.exits != 0;
}

// The sums of both periods by trimmed code; nullopt when the progress cancelled.
std::optional<QHash<QString, PeriodSums>> readPeriodSums(Connection& connection, const MonthlyBalanceRequest& request,
                                                         const RowProgress& progress)
{
    // Ending the earlier span one day before the start leaves the start day to the period alone,
    // so its movement is not counted twice.
    const std::vector<ProductLedgerSums> before =
        ledgerSumsByProduct(connection, ledgerStartDate(), request.start.addDays(-1));
    const std::vector<ProductLedgerSums> within = ledgerSumsByProduct(connection, request.start, request.end);
    QHash<QString, PeriodSums> sums;
    sums.reserve(qsizetype(before.size()));
    // One count covers both loops, so the progress runs through once: 300 codes before and 120
    // within report 1 to 420 of 420.
    const int count = int(before.size() + within.size());
    int done = 0;
    for (const ProductLedgerSums& product : before) {
        sums[product.code].previous = product.sums.balance();
        if (progress && !progress(++done, count))
            return std::nullopt;
    }
    for (const ProductLedgerSums& product : within) {
        // The lookup adds a zeroed entry for a code that had no movement before the period, so its
        // previous balance stays 0.
        PeriodSums& kept = sums[product.code];
        kept.entries = product.sums.entries;
        kept.exits = product.sums.exits;
        if (progress && !progress(++done, count))
            return std::nullopt;
    }
    return sums;
}

} // namespace

int balanceGroupNumber(const QString& selected)
{
    bool isNumber = false;
    // "000012 Filtros" gives 12, but "12 - Filtros" is cut to "12 - F", which is not a number, and
    // so gives 0.
    const int group = selected.left(6).trimmed().toInt(&isNumber);
    return isNumber ? group : 0;
}

std::optional<std::vector<MonthlyBalanceRow>>
readMonthlyBalanceRows(Connection& connection, const MonthlyBalanceRequest& request, const RowProgress& progress)
{
    std::optional<QHash<QString, PeriodSums>> sums = readPeriodSums(connection, request, progress);
    if (!sums)
        return std::nullopt;

    // Every product is looked at once by its code; only those the balance prints are made into rows.
    QSqlQuery query = connection.execute(
        QStringLiteral("SELECT CODIGO, NOME, CLASSE, NCM, UNIDADE, CUSTO, VALOR, MEDIO FROM PRODUTOS"));
    std::vector<MonthlyBalanceRow> rows;
    rows.reserve(std::size_t(sums->size()));
    while (query.next()) {
        const QString code = query.value(0).toString();
        // The hash holds trimmed codes, so the stored code is trimmed for the lookup; the row
        // keeps it as stored.
        const auto found = sums->find(code.trimmed());
        if (found == sums->end() || found->taken)
            continue;
        // Marked before the filters below: a first product that they drop still uses up the sums,
        // and a later product with the same trimmed code gets no row.
        found->taken = true;
        if (query.value(1).isNull() || !isListed(*found, request.positiveOnly))
            continue;
        const QString groupText = query.value(2).toString();
        // A product whose group is not a number belongs to no chosen group.
        bool isNumber = false;
        // Groups are compared as numbers, so a CLASSE of "000012" matches a chosen 12, while the
        // row keeps the text.
        const int group = groupText.trimmed().toInt(&isNumber);
        if (request.group != 0 && (!isNumber || group != request.group))
            continue;
        rows.push_back({code, query.value(1).toString().left(35).trimmed(), groupText, query.value(3).toString().left(8),
                        query.value(4).toString().left(2), found->previous, found->entries, found->exits,
                        unitValueOf(query, request.basis)});
    }
    // next() returns false at the end and on a failure alike; without this check a broken read
    // would pass for a short list.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    // Both keys compare as text, so group "10" comes before group "9".
    std::sort(rows.begin(), rows.end(), [](const MonthlyBalanceRow& a, const MonthlyBalanceRow& b) {
        return std::tie(a.group, a.code) < std::tie(b.group, b.code);
    });
    return rows;
}

} // namespace zelmar::reports
