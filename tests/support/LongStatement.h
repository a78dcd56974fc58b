#pragma once

#include "data/Connection.h"

#include <QVariant>

#include <atomic>

namespace zelmar::test {

// A statement the server would work on for hours (every combination of four rows of a system table, counted),
// run on `connection`; `started` is set just before it goes to the server.
inline QVariant runLongStatement(Connection& connection, std::atomic<bool>& started)
{
    started.store(true);
    return connection.scalar(
        QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D"));
}

} // namespace zelmar::test
