#pragma once

#include "data/Connection.h"
#include "data/Dataset.h"

#include <QString>

namespace zelmar {

class Settings;

// What connecting at start-up asks of the operator; the shell answers with its windows.
class ConnectionPrompts {
public:
    virtual ~ConnectionPrompts() = default;
    virtual void error(const QString& text) = 0;
    // The server named by the address cannot be reached: true tries the local database, false ends the run.
    virtual bool connectLocally(const QString& serverAddress) = 0;
    enum class FirstStart { DatabaseMade, ServerJoined, Closed };
    // A new installation: no server is named and there is no database at the default path yet. The operator
    // makes one there (empty or a sample shop) or joins a database on a server as its workstation.
    virtual FirstStart firstStart(const Settings& settings, const QString& databasePath) = 0;
};

// The connection data module: the one connection, the draw query and the log dataset.
class TLOGON {
public:
    TLOGON();

    Connection& Logon() { return logon_; }
    Dataset& TabLogs() { return tabLogs_; }

    enum class StartResult { Connected, Unconnected, Aborted };
    // Resolves the server address and connects, with the failure window and the local fallback; a database
    // that cannot be opened is explained through the prompts. A new installation first gets its database, or
    // joins a server's, through them.
    StartResult DataModuleCreate(const Settings& settings, ConnectionPrompts& prompts, QString& serverAddress);

private:
    Connection logon_;
    Dataset tabLogs_;
};

} // namespace zelmar
