#include "reports/definitions/LogRows.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelmar::reports {

std::vector<LogRow> readLogRows(Connection& connection)
{
    QSqlQuery query = connection.execute(QStringLiteral("SELECT ID, DATA, USUARIO, HISTORICO FROM LOGS ORDER BY ID DESC"));
    std::vector<LogRow> rows;
    while (query.next())
        rows.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString()});
    // The driver may report a failure only when a row is fetched.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return rows;
}

} // namespace zelmar::reports
