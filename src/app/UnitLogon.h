#pragma once

#include "app/Connection.h"
#include "app/Dataset.h"

#include <QString>

namespace zelmar {

class Dialogs;
class Settings;

// The connection data module: the one connection, the draw query and the log dataset.
class TLOGON {
public:
    TLOGON();

    Connection& Logon() { return logon_; }
    Dataset& TabLogs() { return tabLogs_; }

    enum class StartResult { Connected, Unconnected, Aborted };
    // Resolves the server address and connects, with the failure window and the local fallback.
    StartResult DataModuleCreate(const Settings& settings, Dialogs& dialogs, QString& serverAddress);

private:
    Connection logon_;
    Dataset tabLogs_;
};

} // namespace zelmar
