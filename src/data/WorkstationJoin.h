#pragma once

#include "core/ServerAddress.h"
#include "data/WorkstationUser.h"

#include <QString>

namespace zelmar {

class Settings;

// Points an installation at a database on a server as its workstation user: zelmar.ini gets the path, the user
// and its password (owner-only), SetupRede.Ini the server's address, where the network set-up window keeps it.
void storeWorkstationSettings(const Settings& settings, const DatabaseLocation& location,
                              const DatabaseAccount& account);

// Joins this installation to a server database ("host[/port]:path") as a workstation: connects first as the
// user and reads the operators' table, so that a wrong password, a user of another database or a server that
// does not answer changes nothing; then stores the settings. Throws ZelmarError saying which it was.
void joinServerDatabase(const Settings& settings, const QString& databaseName, const DatabaseAccount& account);

} // namespace zelmar
