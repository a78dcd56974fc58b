#pragma once

#include <QString>

namespace zelmar {

class Connection;

// The largest CODIGO of a register table as the database holds it now, other workstations' rows included;
// 0 for a table without codes.
qint64 largestCode(Connection& connection, const QString& table);

} // namespace zelmar
