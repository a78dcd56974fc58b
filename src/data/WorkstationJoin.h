#pragma once

#include "core/ServerAddress.h"
#include "core/ZelmarError.h"
#include "data/WorkstationUser.h"

#include <QString>

namespace zelmar {

class Settings;

// Why a workstation was not joined to a server database; nothing was written. The text says it and what to do,
// the server's own message following where it gave one.
class JoinRefused : public ZelmarError {
public:
    enum class Cause {
        PasswordRefused,    // the server knows no such user with that password
        NotThisDatabase,    // the user may not read this database's tables: it is another database's
        ServerNotAnswering, // nothing answers at the address (switched off, wrong address or port, firewall)
        DatabaseNotFound,   // the server answers but has no database at the path
        NotOpened,          // any other reason the server gave
    };
    JoinRefused(Cause cause, const QString& text) : ZelmarError(text), cause_(cause) {}
    Cause cause() const { return cause_; }

private:
    Cause cause_;
};

// Points an installation at a database on a server as its workstation user: zelmar.ini gets the path, the user
// and its password (owner-only), SetupRede.Ini the server's address, where the network set-up window keeps it.
void storeWorkstationSettings(const Settings& settings, const DatabaseLocation& location,
                              const DatabaseAccount& account);

// Joins this installation to a server database ("host[/port]:path") as a workstation: connects first as the
// user and reads the operators' table, so that a wrong password, a user of another database or a server that
// does not answer changes nothing (JoinRefused says which); then stores the settings. A name without a server,
// or settings that cannot be written, throw ZelmarError.
void joinServerDatabase(const Settings& settings, const QString& databaseName, const DatabaseAccount& account);

} // namespace zelmar
