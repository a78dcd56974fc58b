#include "data/LargestCode.h"

#include "data/Connection.h"

namespace zelmar {

qint64 largestCode(Connection& connection, const QString& table)
{
    return connection.scalar(QStringLiteral("SELECT MAX(CODIGO) FROM %1").arg(table)).toLongLong();
}

} // namespace zelmar
