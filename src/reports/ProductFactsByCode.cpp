/*
 * Reads product facts into a map keyed by trimmed product code, and group names into one keyed by
 * number, so that a report can look them up without a query for each row. Both product readers
 * share one column list and one row loop and differ in their FROM clause. The lookups clean their
 * argument the same way as the keys and report a miss as null or nullopt.
 */
#include "reports/ProductFactsByCode.h"

#include "data/GroupList.h"
#include "reports/RowQuery.h"

#include <QSqlQuery>

namespace zelmar::reports {

namespace {

// `readFacts` reads these columns by position, so a change of order here must be made there too.
// Both statements must name PRODUTOS as P.
const QString kColumns = QStringLiteral("SELECT P.CODIGO, P.NOME, P.UNIDADE, P.LOCACAO, P.CLASSE, P.CUSTO, P.VALOR, P.MEDIO ");

ProductFactsByCode readFacts(Connection& connection, const QString& sql, const QVariantMap& params)
{
    ProductFactsByCode products;
    forEachRow(connection, sql, params, [&](const QSqlQuery& query) {
        const QString code = query.value(0).toString().trimmed();
        // The first row wins when two codes are equal after trimming.
        products.try_emplace(code, ProductFacts{code, query.value(1).toString(), query.value(2).toString(),
                                                query.value(3).toString(), query.value(4).toString(),
                                                query.value(5).toDouble(), query.value(6).toDouble(),
                                                query.value(7).toDouble()});
    });
    return products;
}

} // namespace

double ProductFacts::value(ValueBasis basis) const
{
    switch (basis) {
    case ValueBasis::Sale: return sale;
    case ValueBasis::Average: return average;
    default: return cost;
    }
}

ProductFactsByCode readProductFacts(Connection& connection)
{
    return readFacts(connection, kColumns + QStringLiteral("FROM PRODUTOS P"), {});
}

ProductFactsByCode readSupplierProductFacts(Connection& connection, int supplier)
{
    // DISTINCT gives one row for a product listed several times under the supplier, and the join
    // drops codes that PRODUTOS does not hold.
    return readFacts(connection, kColumns + QStringLiteral("FROM (SELECT DISTINCT PROD FROM FORNEPROD WHERE FORNE = :FORNE) L "
                                                       "JOIN PRODUTOS P ON P.CODIGO = L.PROD"),
                     {{QStringLiteral("FORNE"), supplier}});
}

const ProductFacts* findProduct(const ProductFactsByCode& products, const QString& code)
{
    // The result points into `products` and is valid only as long as that entry.
    const auto found = products.find(code.trimmed());
    return found == products.end() ? nullptr : &found->second;
}

GroupNames::GroupNames(const std::vector<GroupEntry>& groups)
{
    for (const GroupEntry& group : groups)
        names_.try_emplace(group.code, group.name);
}

std::optional<QString> GroupNames::nameOf(const QString& groupCode) const
{
    bool isNumber = false;
    // Compares by number, so "000012" and "12" find the same group; empty or non-numeric text has
    // no name.
    const int code = groupCode.trimmed().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    const auto found = names_.find(code);
    if (found == names_.end())
        return std::nullopt;
    return found->second;
}

GroupNames readGroupNames(Connection& connection) { return GroupNames(readGroups(connection)); }

} // namespace zelmar::reports
