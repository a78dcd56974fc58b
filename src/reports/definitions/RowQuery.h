#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class QSqlQuery;

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// Runs a report's statement and hands each row to `row`, then closes the statement; a failure the driver
// reports only while rows are fetched is thrown too.
void forEachRow(Connection& connection, const QString& sql, const QVariantMap& params,
                const std::function<void(const QSqlQuery&)>& row);

} // namespace zelmar::reports
