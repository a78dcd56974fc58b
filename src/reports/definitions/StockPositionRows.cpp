/*
 * Joins three reads in memory: the products by code, the group names by number and the ledger sums
 * per product up to the requested date. The ledger sums drive the loop, so a product without one
 * does not appear. Each sum is matched to its product, filtered by group and balance, and
 * completed with the group's name. Sorting comes last, once the progress callback has let the
 * whole loop run.
 */
#include "reports/definitions/StockPositionRows.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/GroupList.h"
#include "ledger/LedgerBalance.h"
#include "ledger/LedgerSumsByProduct.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace zelmar::reports {

namespace {

// The product columns the stock position prints, by trimmed code; the first product of a code wins.
QHash<QString, StockPositionRow> readProducts(Connection& connection, const QString& valueSql)
{
    // valueSql is joined into the statement as a column name, which cannot be a bound parameter;
    // the caller passes one of valueColumn's fixed names. The reads below go by position, and that
    // column is number 7.
    QSqlQuery query =
        connection.execute(QStringLiteral("SELECT CODIGO, REFERENCIA, NOME, CLASSE, IMPFISCAL, NCM, UNIDADE, ")
                           + valueSql + QStringLiteral(" FROM PRODUTOS"));
    QHash<QString, StockPositionRow> products;
    while (query.next()) {
        const QString code = query.value(0).toString().trimmed();
        if (products.contains(code))
            continue;
        StockPositionRow row;
        row.code = code;
        row.reference = query.value(1).toString().left(14);
        row.name = query.value(2).toString();
        row.group = query.value(3).toString();
        row.icms = query.value(4).toString();
        row.ncm = query.value(5).toString().left(8);
        row.unit = query.value(6).toString();
        row.unitValue = query.value(7).toDouble();
        products.insert(code, row);
    }
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return products;
}

// Both borders are strict, so a stock of exactly 0 passes only with All.
bool passes(StockFilter filter, double stock)
{
    switch (filter) {
    case StockFilter::Positive: return stock > 0;
    case StockFilter::Negative: return stock < 0;
    default: return true;
    }
}

} // namespace

std::optional<std::vector<StockPositionRow>>
readStockPositionRows(Connection& connection, const StockPositionRequest& request, const RowProgress& progress)
{
    const QHash<QString, StockPositionRow> products = readProducts(connection, valueColumn(request.basis));
    QHash<int, QString> groupNames;
    for (const GroupEntry& group : readGroups(connection))
        groupNames.insert(group.code, group.name);
    // Sums from the ledger's start, not just one period, because the balance has to be the stock
    // standing at the date.
    const std::vector<ProductLedgerSums> sums = ledgerSumsByProduct(connection, ledgerStartDate(), request.date);

    const bool everyGroup = isAllGroups(request.group);
    std::vector<StockPositionRow> rows;
    rows.reserve(sums.size());
    const int count = int(sums.size());
    int done = 0;
    for (const ProductLedgerSums& ledger : sums) {
        // The product keys were trimmed when read, so the ledger's code must come without padding
        // to be found.
        const auto product = products.constFind(ledger.code);
        if (product != products.cend() && (everyGroup || product->group == request.group)
            && passes(request.filter, ledger.sums.balance())) {
            StockPositionRow row = *product;
            row.stock = ledger.sums.balance();
            // The group filter above compares text, but names are found by number: "000012"
            // becomes 12. A group that is not a number keeps an empty name.
            bool isNumber = false;
            const int groupCode = row.group.trimmed().toInt(&isNumber);
            if (isNumber)
                row.groupName = groupNames.value(groupCode);
            rows.push_back(std::move(row));
        }
        // Called for skipped products too, so the record number reaches `count` at the last one. A
        // false answer discards the rows gathered so far.
        if (progress && !progress(++done, count))
            return std::nullopt;
    }
    // Compares texts, so numeric order holds only for codes of equal length: "000009" comes before
    // "000010", but "10" before "9".
    std::sort(rows.begin(), rows.end(), [](const StockPositionRow& a, const StockPositionRow& b) {
        return std::tie(a.group, a.code) < std::tie(b.group, b.code);
    });
    return rows;
}

} // namespace zelmar::reports
