#include "data/GroupList.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlQuery>

namespace zelmar {

std::vector<GroupEntry> readGroups(Connection& connection)
{
    QSqlQuery query = connection.execute(QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY CODIGO"));
    std::vector<GroupEntry> groups;
    while (query.next())
        groups.push_back({query.value(0).toInt(), query.value(1).toString()});
    // The driver may report a failure only when a row is fetched.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return groups;
}

} // namespace zelmar
