#pragma once

#include <QString>

namespace zelmar {

class Connection;

// The largest CODIGO of a register table as the database holds it now, other workstations' rows included;
// 0 for a table without codes.
qint64 largestCode(Connection& connection, const QString& table);

// The largest product code that is a whole number the register numbers with (digits only, at most
// 2,147,483,647), 0 when no code is one; the codes are text, so the database compares them as numbers.
qint64 largestProductNumber(Connection& connection);

} // namespace zelmar
