/*
 * Looks up product facts and group names in maps filled beforehand, so that a report needs no
 * query per row. A statement takes its columns from productFactColumns, and productFactsAt reads
 * them back by position. Codes are trimmed both when the product map is filled and when it is
 * searched.
 */
#include "reports/definitions/ProductFactsByCode.h"

#include "reports/definitions/RowQuery.h"

#include <QSqlQuery>

namespace zelmar::reports {

double ProductFacts::value(ValueBasis basis) const
{
    switch (basis) {
    case ValueBasis::Sale: return sale;
    case ValueBasis::Average: return average;
    // Any basis other than Sale and Average falls back to the cost.
    default: return cost;
    }
}

QString productFactColumns(const QString& alias)
{
    QStringList columns;
    // The order is a contract with productFactsAt, which reads by offset; a column added or moved
    // here must change there too.
    for (const char* column : {"CODIGO", "NOME", "UNIDADE", "LOCACAO", "CLASSE", "CUSTO", "VALOR", "MEDIO"})
        columns << alias + u'.' + QLatin1String(column);
    return columns.join(QStringLiteral(", "));
}

ProductFacts productFactsAt(const QSqlQuery& query, int first)
{
    // `first` lets the eight columns follow others in a statement: with first = 2 they are read
    // from columns 2 to 9.
    const auto value = [&](int column) { return query.value(first + column); };
    return {value(0).toString().trimmed(), value(1).toString(), value(2).toString(), value(3).toString(),
            value(4).toString(), value(5).toDouble(), value(6).toDouble(), value(7).toDouble()};
}

ProductFactsByCode readSupplierProductFacts(Connection& connection, int supplier)
{
    ProductFactsByCode products;
    forEachRow(connection,
               QStringLiteral("SELECT ") + productFactColumns(QStringLiteral("P"))
                   + QStringLiteral(" FROM (SELECT DISTINCT PROD FROM FORNEPROD WHERE FORNE = :FORNE) L "
                                    "JOIN PRODUTOS P ON P.CODIGO = L.PROD"),
               {{QStringLiteral("FORNE"), supplier}}, [&](const QSqlQuery& query) {
                   ProductFacts product = productFactsAt(query, 0);
                   products.try_emplace(product.code, std::move(product));
               });
    return products;
}

const ProductFacts* findProduct(const ProductFactsByCode& products, const QString& code)
{
    const auto found = products.find(code.trimmed());
    // The pointer leads into the map itself, so it must not outlive the map.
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
    // Comparing as numbers lets " 7 " and "007" both find group 7; an empty text or "7A" is no
    // number and gives nullopt.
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
