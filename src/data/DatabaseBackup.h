#pragma once

#include "data/FirebirdTool.h"

#include <QDateTime>
#include <QString>

namespace zelmar {

class Settings;

// The database the installation works on, named as start-up names it: "host:path" when a server address
// resolves, the local file otherwise.
QString configuredDatabaseName(const Settings& settings);

// The installation's backups folder and a backup file in it named after the database and the moment,
// "ZELFBTESS12-2026-12-18-145620.fbk"; when that name is taken (two backups in one second), "-2", "-3"...
// follow the time.
QString backupsFolder(const Settings& settings);
QString datedBackupPath(const Settings& settings, const QDateTime& when);

// Writes a consistent backup of a database (local file or host:path) with Firebird's gbak while others may be
// working on it: gbak reads one snapshot. The file is written under a ".parcial" name and takes its own name
// only once gbak has finished, so a failed or interrupted backup never leaves a file that looks complete.
// Refuses a folder that is missing or not writable and an existing file; throws ZelmarError.
void backupDatabase(const QString& database, const QString& password, const QString& backupFile,
                    const ProgressLine& progress = {});

// gbak's verbose lines worth showing the operator while it copies data, in their words; empty for the rest.
QString backupProgressText(const QString& gbakLine);

// A folder that exists and that this user may write into; throws ZelmarError saying which it is not.
void requireWritableFolder(const QString& folder);

} // namespace zelmar
