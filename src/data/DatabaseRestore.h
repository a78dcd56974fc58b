#pragma once

#include "data/FirebirdTool.h"

#include <QString>

#include <functional>

namespace zelmar {

struct RestoreRequest {
    QString backupFile;
    QString database; // local path or host:path
    QString password;
    bool replace = false; // an existing local file may be replaced (never one in use)
};

// What a restore did: where the database it replaced was kept.
struct RestoreResult {
    QString keptAside;       // empty when there was no database at the place
    QString leftoverRemoved; // the ".restaurando" file a killed restore had left, removed; empty when none
};

// Restores a gbak backup into a database. A local one is restored under a ".restaurando" name beside it
// (a partial file of this run's own, data/PartialFile.h), handed to prepare (when given) there, and only then
// put in place, never over a file; the file it replaces is renamed aside first and put back when the last step
// fails. The password is SYSDBA's: the installation's for a local file, the server administrator's on a server. A
// server database must be a new path; a failed restore or prepare drops what was made of it. Refuses an existing file
// unless replace is set, and a database in use always. Throws ZelmarError; nothing half-written is left behind.
RestoreResult restoreDatabase(const RestoreRequest& request,
                              const std::function<void(const QString& restored)>& prepare = {},
                              const ProgressLine& progress = {});

// Removes a database (local or on a server) through Firebird; a failure is left unsaid, since it only
// cleans up after another one.
void dropDatabaseQuietly(const QString& databaseName, const QString& password);

} // namespace zelmar
