/*
 * Gives the commands of the tool their common ground: reading options, turning a ZelmarError into
 * a message and exit status 1, choosing the password for a database, and connecting to it. A
 * command wraps its work in reportingFailure, so the helpers here can simply throw.
 */
#include "AdminCommand.h"

#include "AdminPassword.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseBackup.h"
#include "data/EmbeddedLock.h"

namespace zelmar {

// An option that was not given yields nothing, which stays distinct from one given with an empty
// text.
std::optional<QString> CommandRun::value(const QString& option) const
{
    const auto found = values.constFind(option);
    return found == values.cend() ? std::nullopt : std::optional<QString>(*found);
}

std::optional<int> CommandRun::count(const QString& option, int least) const
{
    const std::optional<QString> text = value(option);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int number = text->toInt(&ok);
    // Text that is no number, or too large for an int, clears ok. With least 1, "1" gives 1 while
    // "0" and "abc" throw.
    if (!ok || number < least)
        throw ZelmarError(QStringLiteral("%1 precisa de um número inteiro a partir de %2, não \"%3\"")
                              .arg(option)
                              .arg(least)
                              .arg(*text));
    return number;
}

// Only ZelmarError is caught; any other exception passes through to the caller.
int reportingFailure(const CommandRun& run, const std::function<int()>& work)
{
    try {
        return work();
    } catch (const ZelmarError& e) {
        if (isLockFolderFailure(e.text()))
            run.err << lockFolderFailureText() << "\n\n";
        run.err << e.text() << Qt::endl;
        return 1;
    }
}

QString toolPassword(const CommandRun& run, const QString& databaseName)
{
    const DatabaseLocation location = splitDatabaseName(databaseName);
    return location.host.isEmpty() ? run.settings.databasePassword() : serverAdminPassword(location.host, run.err);
}

RestoreRequest restoreRequestOf(const CommandRun& run)
{
    // args[0] is read unchecked below, so a command that uses this must require at least one
    // argument.
    const QString database = run.args.value(1, configuredDatabaseName(run.settings));
    return {run.args[0], database, toolPassword(run, database), run.options.contains(QLatin1String("--replace"))};
}

void openAsInstallation(Connection& connection, const Settings& settings, const QString& databaseName)
{
    connection.setDatabaseName(databaseName);
    connection.setUserName(settings.databaseUser());
    connection.setPassword(settings.databasePassword());
    connection.open();
}

ProgressLine progressTo(QTextStream& out)
{
    // The callback keeps a reference to out, which must outlive it. Lines for which
    // backupProgressText gives nothing are dropped.
    return [&out](const QString& line) {
        const QString text = backupProgressText(line);
        if (!text.isEmpty())
            out << text << Qt::endl;
    };
}

} // namespace zelmar
