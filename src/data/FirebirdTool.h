#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zelmar {

// One line of a tool's progress, already in the operator's words.
using ProgressLine = std::function<void(const QString& line)>;

// Whose password a tool gets as SYSDBA, so that a refused one is named: for a database on this computer the
// installation's (zelmar.ini), for one on a server the server administrator's (asked for, or ISC_PASSWORD).
enum class PasswordOf { Installation, ServerAdministrator };
PasswordOf passwordOwnerFor(const QString& databaseName);

// Runs one of Firebird's own command-line tools (gbak, gfix) as SYSDBA. The password reaches the tool through
// its environment, never its command line, which every user of the machine can read. Returns the tool's output
// lines; a tool that cannot be started or ends in failure throws ZelmarError with its message and what to do.
// Each output line is handed to progress (when given) as it comes. The tool ends when this process does.
QStringList runFirebirdTool(const QString& tool, const QStringList& arguments, const QString& password,
                            PasswordOf whose, const ProgressLine& progress = {});

// Whether a failure message says another program holds the database.
bool isDatabaseInUse(const QString& message);
// Whether a failure message says nothing answered at the server's address.
bool isServerNotAnswering(const QString& message);

// What a failure happened in: whose password was used, and whether a backup file was being read (where an
// early end means the file is incomplete, not that a disk is full).
struct FailureContext {
    PasswordOf password = PasswordOf::Installation;
    bool readingBackup = false;
};

// What to do about a tool's or the database's failure message, for the usual causes; empty when there is
// nothing plainer to say than the message itself.
QString firebirdFailureAdvice(const QString& message, const FailureContext& context = {});

} // namespace zelmar
