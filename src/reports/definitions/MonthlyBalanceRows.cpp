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

struct BalanceProduct {
    QString code;
    QString name;
    bool hasName = false;
    std::optional<int> group;
    QString groupText;
    QString ncm;
    QString unit;
    double value = 0;
};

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

QHash<QString, BalanceProduct> readProducts(Connection& connection, ValueBasis basis)
{
    QSqlQuery query = connection.execute(
        QStringLiteral("SELECT CODIGO, NOME, CLASSE, NCM, UNIDADE, CUSTO, VALOR, MEDIO FROM PRODUTOS"));
    QHash<QString, BalanceProduct> products;
    while (query.next()) {
        const QString code = query.value(0).toString().trimmed();
        if (products.contains(code))
            continue;
        bool isNumber = false;
        const QString groupText = query.value(2).toString();
        const int group = groupText.trimmed().toInt(&isNumber);
        products.insert(code,
                        {query.value(0).toString(), query.value(1).toString().left(35).trimmed(),
                         !query.value(1).isNull(), isNumber ? std::optional<int>(group) : std::nullopt, groupText,
                         query.value(3).toString().left(8), query.value(4).toString().left(2),
                         unitValueOf(query, basis)});
    }
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return products;
}

bool isListed(const MonthlyBalanceRow& row, bool positiveOnly)
{
    if (positiveOnly && row.current() < 0)
        return false;
    return row.previous != 0 || row.entries != 0 || row.exits != 0;
}

} // namespace

int balanceGroupNumber(const QString& selected)
{
    bool isNumber = false;
    const int group = selected.left(6).trimmed().toInt(&isNumber);
    return isNumber ? group : 0;
}

std::optional<std::vector<MonthlyBalanceRow>>
readMonthlyBalanceRows(Connection& connection, const MonthlyBalanceRequest& request, const RowProgress& progress)
{
    const QHash<QString, BalanceProduct> products = readProducts(connection, request.basis);
    const std::vector<ProductLedgerSums> before =
        ledgerSumsByProduct(connection, ledgerStartDate(), request.start.addDays(-1));
    const std::vector<ProductLedgerSums> within = ledgerSumsByProduct(connection, request.start, request.end);

    std::vector<MonthlyBalanceRow> rows;
    std::vector<bool> named;
    QHash<QString, std::size_t> rowOf;
    const int count = int(before.size() + within.size());
    int done = 0;
    const auto rowFor = [&](const ProductLedgerSums& sums) -> MonthlyBalanceRow* {
        const auto product = products.constFind(sums.code);
        if (product == products.cend())
            return nullptr;
        // A product whose group is not a number belongs to no chosen group.
        if (request.group != 0 && product->group != request.group)
            return nullptr;
        const auto found = rowOf.constFind(sums.code);
        if (found != rowOf.cend())
            return &rows[found.value()];
        rowOf.insert(sums.code, rows.size());
        rows.push_back(
            {product->code, product->name, product->groupText, product->ncm, product->unit, 0, 0, 0, product->value});
        named.push_back(product->hasName);
        return &rows.back();
    };
    for (const ProductLedgerSums& sums : before) {
        if (MonthlyBalanceRow* row = rowFor(sums))
            row->previous = sums.sums.balance();
        if (progress && !progress(++done, count))
            return std::nullopt;
    }
    for (const ProductLedgerSums& sums : within) {
        if (MonthlyBalanceRow* row = rowFor(sums)) {
            row->entries = sums.sums.entries;
            row->exits = sums.sums.exits;
        }
        if (progress && !progress(++done, count))
            return std::nullopt;
    }

    std::vector<MonthlyBalanceRow> listed;
    listed.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (named[i] && isListed(rows[i], request.positiveOnly))
            listed.push_back(std::move(rows[i]));
    std::sort(listed.begin(), listed.end(), [](const MonthlyBalanceRow& a, const MonthlyBalanceRow& b) {
        return std::tie(a.group, a.code) < std::tie(b.group, b.code);
    });
    return listed;
}

} // namespace zelmar::reports
