#pragma once

#include <QDateTime>
#include <QString>

namespace zelmar {

class Connection;
class TLOGON;

// The DATA text of a log line: the regional short date, a blank and the time (none at exactly midnight), cut to 18.
QString logDateText(const QDateTime& moment);

// Appends one line to the system log through the connection module's connection, committed at once.
// The text is cut to 40 characters and the operator name to 15.
void writeLogLine(TLOGON& logon, const QString& text, const QString& operatorName);
// The same on a connection; inside its open transaction the line is written, or not, with the rest of it.
void writeLogLine(Connection& connection, const QString& text, const QString& operatorName);

} // namespace zelmar
