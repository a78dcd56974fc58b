/*
 * Steps through a statement's result, calling back once per row before the next is fetched.
 */
#include "reports/definitions/RowQuery.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelmar::reports {

void forEachRow(Connection& connection, const QString& sql, const QVariantMap& params,
                const std::function<void(const QSqlQuery&)>& row)
{
    QSqlQuery query = connection.execute(sql, params);
    while (query.next())
        row(query);
    // next() returns false both after the last row and on a failed fetch; only the error tells
    // them apart.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
}

} // namespace zelmar::reports
