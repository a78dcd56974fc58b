#include "sample/IndexPause.h"

#include "core/ZelmarError.h"
#include "data/Connection.h"

#include <QSqlQuery>
#include <QVariant>

namespace zelmar {

namespace {

// The active indexes of the tables that their users made (not those of keys).
QStringList activeIndexes(Connection& connection, const QStringList& tables)
{
    QStringList names;
    for (const QString& table : tables) {
        QSqlQuery query = connection.execute(
            QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE TRIM(RDB$RELATION_NAME) = :TABLE "
                           "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$INDEX_NAME NOT STARTING 'RDB$' "
                           "AND COALESCE(RDB$INDEX_INACTIVE, 0) = 0"),
            {{QStringLiteral("TABLE"), table}});
        while (query.next())
            names << query.value(0).toString();
    }
    return names;
}

} // namespace

IndexPause::IndexPause(Connection& connection, const QStringList& tables) : connection_(connection)
{
    for (const QString& name : activeIndexes(connection_, tables)) {
        try {
            connection_.execute(QStringLiteral("ALTER INDEX %1 INACTIVE").arg(name));
        } catch (const ZelmarError&) {
            break; // not the owner: the indexes stay on
        }
        paused_ << name;
    }
}

IndexPause::~IndexPause()
{
    try {
        resume();
    } catch (const ZelmarError&) {
        // Reached only while another error is on its way out: that one is told.
    }
}

void IndexPause::resume()
{
    while (!paused_.isEmpty()) {
        connection_.execute(QStringLiteral("ALTER INDEX %1 ACTIVE").arg(paused_.first()));
        paused_.removeFirst();
    }
}

} // namespace zelmar
