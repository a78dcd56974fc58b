#include "data/LargestCode.h"

#include "data/Connection.h"

namespace zelmar {

qint64 largestCode(Connection& connection, const QString& table)
{
    return connection.scalar(QStringLiteral("SELECT MAX(CODIGO) FROM %1").arg(table)).toLongLong();
}

qint64 largestProductNumber(Connection& connection)
{
    return connection
        .scalar(QStringLiteral("SELECT MAX(CAST(TRIM(CODIGO) AS BIGINT)) FROM PRODUTOS "
                               "WHERE TRIM(CODIGO) SIMILAR TO '[0-9]{1,18}'"))
        .toLongLong();
}

} // namespace zelmar
