#pragma once

#include <QString>
#include <QStringList>

#include "data/WorkstationUser.h"

#include <optional>

namespace zelmar {

class Settings;

// The statements of a schema script, with isql's SET TERM honoured and comments dropped.
QStringList splitSqlScript(const QString& script);
// The statements of the schema every database of this system has (db/schema.sql, built in).
QStringList schemaStatements();

struct DatabaseCreation {
    QString adminPassword;                          // the server administrator's; empty: the installation's
    std::optional<DatabaseAccount> workstationUser; // made and granted when set (a database on a server)
};

// Creates a new database file (local path or host:path) with the whole schema, the GeraID row,
// the company row, the delivered operator and the help topics. Refuses to touch an existing local file.
void createDatabase(const QString& databaseName, const Settings& settings, const DatabaseCreation& how = {});

} // namespace zelmar
