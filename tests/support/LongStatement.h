#pragma once

#include "data/Connection.h"
#include "data/FirebirdHandle.h"

#include <QVariant>

#include <atomic>

namespace zelmar::test {

// Every combination of four rows of a system table, counted: the server would work on it for hours.
inline QString longCount()
{
    return QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D");
}

// The long statement run on `connection`; `started` is set just before it goes to the server. Its work is done
// while its row is fetched.
inline QVariant runLongStatement(Connection& connection, std::atomic<bool>& started)
{
    started.store(true);
    return connection.scalar(longCount());
}

// The same count sorted: the work is done when the statement is opened, where a lost connection has the read
// made again on a fresh attachment.
inline QVariant runLongSortedStatement(Connection& connection, std::atomic<bool>& started)
{
    started.store(true);
    return connection.scalar(QStringLiteral("SELECT N FROM (") + longCount() + QStringLiteral(") AS T (N) ORDER BY N"));
}

// The server ignores requests to stop the statements of `connection` from now on, as a busy server that leaves
// them unread does: only ending the attachment stops them.
inline void ignoreStopRequests(Connection& connection)
{
    isc_db_handle attachment = attachmentHandle(connection.database());
    ISC_STATUS_ARRAY status;
    fb_cancel_operation(status, &attachment, fb_cancel_disable);
}

} // namespace zelmar::test
