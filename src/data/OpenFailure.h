#pragma once

#include <QString>

namespace zelmar {

// What the operator reads when the database cannot be opened at start-up: the database's own message and what
// to do about it, for the usual causes (a second copy of the program on the same file, a missing, damaged or
// read-only file, a wrong password); a lock folder the engine cannot use is said as such, without blaming the file.
QString openFailureText(const QString& databaseName, const QString& databaseMessage);

// What the operator reads when zelmar.ini names a workstation user of a server but no server is configured and no
// database is at the path: a local database in the server's place would be an empty shop, so none is made.
QString serverNotConfiguredText(const QString& databaseUser);

} // namespace zelmar
