#include "data/UnitLogon.h"

#include "core/AddressProvider.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/OpenFailure.h"

namespace zelmar {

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
