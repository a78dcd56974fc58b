#pragma once

#include "data/FirebirdTool.h"
#include "data/PartialFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace zelmar {

class Settings;

// The database the installation works on, named as start-up names it: "host:path" when a server address
// resolves, the local file otherwise.
QString configuredDatabaseName(const Settings& settings);

// The installation's backups folder. An automatic backup in it is named after the database and the moment,
// "ZELFBTESS12-2026-12-18-145620.fbk", with "-2", "-3"... after the time for further backups in the same second.
QString backupsFolder(const Settings& settings);
// Claims the first of those names for `when` that no file has and no other run is writing, by creating its
// partial file exclusively: two backups started at once never get one name. The folder must exist.
std::unique_ptr<PartialFile> claimDatedBackup(const Settings& settings, const QDateTime& when);
// Removes the partial files killed backups left in the backups folder (none a running backup holds); gives them.
QStringList removeLeftoverBackups(const Settings& settings);
// Removes the oldest automatic backups of the installation's database beyond the `keep` newest; other files
// in the folder are left alone. Gives the files it removed.
QStringList removeOldBackups(const Settings& settings, int keep);

// Writes a consistent backup of a database (local file or host:path) with Firebird's gbak while others may be
// working on it: gbak reads one snapshot. The file is written under a ".parcial" name (created exclusively,
// owner-only: a backup holds every row and the operators' password hashes) and takes its own name only once gbak
// has finished, never over an existing file, so a failed, interrupted or concurrent backup never leaves a file
// that looks complete. Refuses a folder that is missing or not writable and an existing file; throws
// ZelmarError. `password` is SYSDBA's: the installation's for a local file, the server administrator's on a
// server. Gives the partial file a killed backup had left under the name, removed; empty when there was none.
QString backupDatabase(const QString& database, const QString& password, const QString& backupFile,
                       const ProgressLine& progress = {});
// The same into a partial file already claimed (claimDatedBackup).
void backupDatabase(const QString& database, const QString& password, PartialFile& file,
                    const ProgressLine& progress = {});

// gbak's verbose lines worth showing the operator while it copies data, in their words; empty for the rest.
QString backupProgressText(const QString& gbakLine);

// A folder that exists and that this user may write into; throws ZelmarError saying which it is not.
void requireWritableFolder(const QString& folder);

} // namespace zelmar
