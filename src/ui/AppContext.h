#pragma once

#include <QString>

namespace zelmar {

class Connection;
class Dialogs;
class Settings;
class TLOGON;
class TTabela;

// The application-wide values of one run.
struct Session {
    QString serverAddress;
    QString operatorName;
    int operatorRights = 0;
    int authorisedRights = 0;
    QString authorisedMaster;
    QString companyName;
};

// What every window is given: the connection modules, the settings, the dialogs seam and the session.
struct AppContext {
    Settings& settings;
    Dialogs& dialogs;
    TLOGON& logon;
    TTabela& tables;
    Session session;

    Connection& connection() const;
};

} // namespace zelmar
