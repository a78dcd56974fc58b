/*
 * Asks the database for the highest code in use, for a table's CODIGO column or for the product
 * codes kept as text.
 */
#include "data/LargestCode.h"

#include "data/Connection.h"

namespace zelmar {

qint64 largestCode(Connection& connection, const QString& table)
{
    // A table name cannot be a bound parameter, so it becomes part of the statement.
    return connection.scalar(QStringLiteral("SELECT MAX(CODIGO) FROM %1").arg(table)).toLongLong();
}

qint64 largestProductNumber(Connection& connection)
{
    // The CASE keeps the cast away from codes that are not digits, which become null. " 120 "
    // counts as 120, "12A" is skipped, and "9999999999" fits BIGINT but is dropped by the outer
    // WHERE.
    return connection
        .scalar(QStringLiteral("SELECT MAX(N) FROM (SELECT CASE WHEN TRIM(CODIGO) SIMILAR TO '[0-9]{1,10}' "
                               "THEN CAST(TRIM(CODIGO) AS BIGINT) END AS N FROM PRODUTOS) WHERE N <= 2147483647"))
        .toLongLong();
}

} // namespace zelmar
