/*
 * Gives tests further connections to a shop database and lets one thread learn that another is
 * blocked on a row. A test takes the number from attachmentOf on the connection that will block,
 * then passes it to waitUntilWaitingForRow, which polls the monitoring tables.
 */
#include "support/Attachments.h"

#include "core/Settings.h"
#include "data/Connection.h"
#include "support/EventLimit.h"

#include <QDeadlineTimer>
#include <QThread>

namespace zelmar::test {

void openDatabase(Connection& connection, const QString& database)
{
    connection.setDatabaseName(database);
    connection.setPassword(Settings().databasePassword());
    connection.open();
}

qint64 attachmentOf(Connection& connection)
{
    return connection.scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
}

bool waitUntilWaitingForRow(const QString& database, qint64 attachment, const QString& table)
{
    Connection monitor;
    openDatabase(monitor, database);
    // MON$STATE 1: the statement is running, here waiting for the lock on the held row.
    const QString running = QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = :A "
                                           "AND MON$STATE = 1 AND MON$SQL_TEXT CONTAINING :T");
    const QDeadlineTimer limit(kEventLimit);
    while (!limit.hasExpired()) {
        // CONTAINING ignores case and matches anywhere in the SQL text, so any running statement
        // of that attachment that mentions the table counts.
        if (monitor.scalar(running, {{QStringLiteral("A"), attachment}, {QStringLiteral("T"), table}}).toInt() > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

} // namespace zelmar::test
