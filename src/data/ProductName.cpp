/*
 * Looks up a product's name by its code in one parameterised query.
 */
#include "data/ProductName.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlQuery>

namespace zelmar {

std::optional<QString> productName(Connection& connection, const QString& code)
{
    QSqlQuery query = connection.execute(QStringLiteral("SELECT FIRST 1 NOME FROM PRODUTOS WHERE CODIGO = :CODIGO"),
                                         {{QStringLiteral("CODIGO"), code}});
    std::optional<QString> name;
    if (query.next())
        name = query.value(0).toString();
    // A failed fetch also makes next() return false, so without this check an error would pass for
    // an unknown code.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return name;
}

} // namespace zelmar
