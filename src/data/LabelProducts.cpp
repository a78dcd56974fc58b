/*
 * Reads PRODUTOS for labels: the products between two codes, and the lowest and highest code
 * present. Both functions run one statement through the connection, copy the columns by position
 * and throw a DatabaseError if the query ended in an error instead of at its last row.
 */
#include "data/LabelProducts.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelmar {

std::vector<LabelProduct> readLabelProducts(Connection& connection, const QString& first, const QString& last)
{
    // The bounds compare as text: "10" lies between "1" and "2", but "9" does not lie between "1"
    // and "10". A first code that sorts after the last one gives an empty list.
    QSqlQuery query = connection.execute(QStringLiteral("SELECT CODIGO, NOME, VALOR FROM PRODUTOS "
                                                        "WHERE CODIGO BETWEEN :FIRST AND :LAST ORDER BY CODIGO"),
                                         {{QStringLiteral("FIRST"), first}, {QStringLiteral("LAST"), last}});
    std::vector<LabelProduct> products;
    while (query.next())
        products.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toDouble()});
    // The driver may report a failure only when a row is fetched.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return products;
}

ProductCodeRange readProductCodeRange(Connection& connection)
{
    QSqlQuery query = connection.execute(QStringLiteral("SELECT MIN(CODIGO), MAX(CODIGO) FROM PRODUTOS"));
    ProductCodeRange range;
    // MIN and MAX give one row even for an empty table; their nulls then read as empty texts.
    if (query.next())
        range = {query.value(0).toString(), query.value(1).toString()};
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return range;
}

} // namespace zelmar
