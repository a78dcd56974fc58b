#pragma once

#include <QString>
#include <QStringList>

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// The entries of a report's selection list, one per row of `sql`: the code (first column) with `digits`
// digits, `separator`, then the name (second column), cut to `nameLength` characters when that is above 0.
QStringList codeNameChoices(Connection& connection, const QString& sql, int digits, const QString& separator,
                            int nameLength = 0);
// The code an entry of such a list starts with.
int codeOfChoice(const QString& choice, int digits);

} // namespace zelmar::reports
