#pragma once

#include <QString>
#include <QStringList>

namespace zelmar {

class Settings;

// The statements of a schema script, with isql's SET TERM honoured and comments dropped.
QStringList splitSqlScript(const QString& script);
// The statements of the schema every database of this system has (db/schema.sql, built in).
QStringList schemaStatements();

// Creates a new database file (local path or host:path) with the whole schema, the GeraID row,
// the company row and the delivered operator. Refuses to touch an existing local file.
void createDatabase(const QString& databaseName, const Settings& settings);

} // namespace zelmar
