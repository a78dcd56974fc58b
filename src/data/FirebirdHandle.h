#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>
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

} // namespace zelmar
