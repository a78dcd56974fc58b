#pragma once

#include "data/CounterCheck.h"
#include "data/FirebirdTool.h"

#include <QStringList>

#include <vector>

namespace zelmar {

// What a backup restores to: Firebird's validation of the database and the products whose counter is not
// their ledger balance.
struct BackupCheck {
    QStringList validationProblems; // gfix's report; empty when the database is sound
    std::vector<CounterMismatch> counters;
    bool isSound() const { return validationProblems.isEmpty() && counters.empty(); }
};

// Restores a backup into a temporary folder, validates it with gfix and compares every product's counter with
// its ledger; the temporary database is removed afterwards. Throws ZelmarError when the file does not restore.
BackupCheck checkBackup(const QString& backupFile, const QString& password, const ProgressLine& progress = {});

// gfix's full read-only validation of a local database file: its report lines, none when it is sound.
QStringList validationProblems(const QString& databaseFile, const QString& password);

} // namespace zelmar
