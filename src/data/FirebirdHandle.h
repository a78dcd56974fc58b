#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QVariant>

#include <ibase.h>

namespace zelmar {

// The client library's handle of a connection's attachment, for the calls the Qt driver does not offer; 0 when
// the connection is not open.
inline isc_db_handle attachmentHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen())
        return 0;
    const QVariant handle = db.driver()->handle();
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>())
        return 0;
    return *static_cast<const isc_db_handle*>(handle.constData());
}

// The client library's words for a failed call's status vector, one line a message.
inline QString firebirdStatusText(const ISC_STATUS* status)
{
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << QString::fromLocal8Bit(buffer);
    return lines.join(QLatin1Char('\n'));
}

} // namespace zelmar
