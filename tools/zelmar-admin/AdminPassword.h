#pragma once

#include <QString>
#include <QTextStream>

namespace zelmar {

// The password of the server's administrator (SYSDBA) for `host`: from ISC_PASSWORD when it is set (the
// variable Firebird's own tools read), otherwise asked on the terminal without echo (or read as one line when
// it is piped in). Never taken from the command line, where every user of the machine could read it; the
// question goes to `prompt`. Throws when there is none.
QString serverAdminPassword(const QString& host, QTextStream& prompt);

// The password of a workstation user of a server database, asked the same way (no variable holds it).
QString workstationUserPassword(const QString& user, QTextStream& prompt);

} // namespace zelmar
