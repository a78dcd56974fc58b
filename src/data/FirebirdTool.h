#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zelmar {

// One line of a tool's progress, already in the operator's words.
using ProgressLine = std::function<void(const QString& line)>;

// Runs one of Firebird's own command-line tools (gbak, gfix) as SYSDBA. The password reaches the tool through
// its environment, never its command line, which every user of the machine can read. Returns the tool's output
// lines; a tool that cannot be started or ends in failure throws ZelmarError with its message and what to do.
// Each output line is handed to progress (when given) as it comes.
QStringList runFirebirdTool(const QString& tool, const QStringList& arguments, const QString& password,
                            const ProgressLine& progress = {});

// Whether a failure message says another program holds the database.
bool isDatabaseInUse(const QString& message);

// What to do about a tool's or the database's failure message, for the usual causes; empty when there is
// nothing plainer to say than the message itself.
QString firebirdFailureAdvice(const QString& message);

} // namespace zelmar
