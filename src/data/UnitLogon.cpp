#include "data/UnitLogon.h"

#include "core/AddressProvider.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/OpenFailure.h"

#include <QFileInfo>

namespace zelmar {

namespace {
// A database path someone wrote into zelmar.ini is never replaced by a new database: a missing file there is
// reported (a disk not mounted, a mistyped path).
bool isNewInstallation(const Settings& settings, const QString& serverAddress)
{
    return serverAddress.trimmed().isEmpty() && settings.value(QStringLiteral("database/path")).isEmpty()
           && !QFileInfo::exists(settings.databasePath());
}
// zelmar.ini names a server's workstation user, but no server is configured and there is no database here.
bool isWorkstationWithoutServer(const Settings& settings, const QString& serverAddress)
{
    return serverAddress.trimmed().isEmpty() && settings.databaseUser().toUpper() != QLatin1String("SYSDBA")
           && !QFileInfo::exists(settings.databasePath());
}
} // namespace

TLOGON::TLOGON() : tabLogs_(logon_, QStringLiteral("LOGS"))
{
    tabLogs_.setGenerator(QStringLiteral("LOGS"));
}

TLOGON::StartResult TLOGON::DataModuleCreate(const Settings& settings, ConnectionPrompts& prompts, QString& serverAddress)
{
    QString provided;
    try {
        provided = addressProviderValue(settings);
    } catch (const ZelmarError& e) {
        // A provider that cannot answer gives nothing: the local database is used.
        prompts.error(e.text());
    }
    const ResolvedAddress resolved = resolveServerAddress(provided, settings.filePath(QStringLiteral("SetupRede.Ini")));
    serverAddress = resolved.serverAddress;
    if (!resolved.fileError.isEmpty())
        prompts.error(resolved.fileError);

    const QString localPath = settings.databasePath();
    if (isNewInstallation(settings, serverAddress)) {
        switch (prompts.firstStart(settings, localPath)) {
        case ConnectionPrompts::FirstStart::Closed:
            return StartResult::Aborted;
        case ConnectionPrompts::FirstStart::ServerJoined:
            return DataModuleCreate(settings, prompts, serverAddress);
        case ConnectionPrompts::FirstStart::DatabaseMade:
            break;
        }
    }
    if (isWorkstationWithoutServer(settings, serverAddress)) {
        prompts.error(serverNotConfiguredText(settings.databaseUser()));
        return StartResult::Unconnected;
    }
    logon_.setUserName(settings.databaseUser());
    logon_.setPassword(settings.databasePassword());
    logon_.setDatabaseName(databaseNameFor(serverAddress, localPath));
    QString error;
    if (logon_.tryOpen(&error))
        return StartResult::Connected;
    if (serverAddress.trimmed().isEmpty()) {
        prompts.error(openFailureText(localPath, error));
        return StartResult::Unconnected;
    }

    if (!prompts.connectLocally(serverAddress))
        return StartResult::Aborted;
    logon_.setDatabaseName(localPath);
    if (logon_.tryOpen(&error))
        return StartResult::Connected;
    prompts.error(openFailureText(localPath, error));
    return StartResult::Unconnected;
}

} // namespace zelmar
