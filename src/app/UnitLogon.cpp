/*
 * Opens the program's one database connection at start and reports how that went. The address
 * comes from the provider and SetupRede.Ini, and is handed back through serverAddress whatever the
 * outcome. If the first attempt fails with an address set, TFormErro asks whether to abort or to
 * go on with the local database.
 */
#include "app/UnitLogon.h"

#include "app/AddressProvider.h"
#include "app/Dialogs.h"
#include "app/ServerAddress.h"
#include "app/Settings.h"
#include "app/UnitErro.h"
#include "app/ZelmarError.h"

namespace zelmar {

// logon_ is declared before tabLogs_, so it already exists when the dataset is tied to it; keep
// that order.
TLOGON::TLOGON() : tabLogs_(logon_, QStringLiteral("LOGS"))
{
    tabLogs_.setGenerator(QStringLiteral("LOGS"));
}

TLOGON::StartResult TLOGON::DataModuleCreate(const Settings& settings, Dialogs& dialogs, QString& serverAddress)
{
    QString provided;
    try {
        provided = addressProviderValue(settings);
    } catch (const ZelmarError& e) {
        // A provider that cannot answer gives nothing: the local database is used.
        dialogs.error(nullptr, e.text());
    }
    const ResolvedAddress resolved = resolveServerAddress(provided, settings.filePath(QStringLiteral("SetupRede.Ini")));
    serverAddress = resolved.serverAddress;
    if (!resolved.fileError.isEmpty())
        dialogs.error(nullptr, resolved.fileError);

    const QString localPath = settings.databasePath();
    logon_.setPassword(settings.databasePassword());
    logon_.setDatabaseName(databaseNameFor(serverAddress, localPath));
    if (logon_.tryOpen())
        return StartResult::Connected;
    if (serverAddress.trimmed().isEmpty())
        return StartResult::Unconnected; // the first dataset opened reports it

    TFormErro failure(serverAddress);
    dialogs.exec(failure);
    if (failure.aborted())
        return StartResult::Aborted;
    // Only the database name changes for the second attempt; the password set above stays in
    // force.
    logon_.setDatabaseName(localPath);
    QString error;
    if (logon_.tryOpen(&error))
        return StartResult::Connected;
    dialogs.error(nullptr, error);
    return StartResult::Unconnected;
}

} // namespace zelmar
