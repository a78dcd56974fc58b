#pragma once

#include <QString>

namespace zelmar {

// The embedded engine keeps the lock tables of the files it opens in one folder, which every process that opens
// the same file must share. The system's folder belongs to the Firebird service's group and refuses every other
// user; a database file only its own user opens needs no shared folder, so each user gets one of their own.

// FIREBIRD_LOCK when the environment names a folder; otherwise the user's own, in their cache folder.
QString embeddedLockFolder();

// Points this process's engine (and the Firebird tools it starts, which inherit its environment) at that folder,
// made readable by its owner only when it is missing. Runs once, before the first attachment; later calls do
// nothing. A folder that cannot be made is left to the engine's refusal, which lockFolderFailureText words.
void useEmbeddedLockFolder();

// Whether a database message says the engine could not use its lock folder.
bool isLockFolderFailure(const QString& message);
// What the operator reads for that: the folder, and how to mend it.
QString lockFolderFailureText();

} // namespace zelmar
