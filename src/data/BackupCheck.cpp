/*
 * Tests a backup by restoring it to a temporary database, validating that with gfix and then
 * opening it to compare counters with the ledger. The restore must come first, as both checks read
 * the file it makes.
 */
#include "data/BackupCheck.h"

#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseRestore.h"

#include <QTemporaryDir>

namespace zelmar {

QStringList validationProblems(const QString& databaseFile, const QString& password)
{
    // A ZelmarError of whatever cause comes back as a one-entry list, so the backup then counts as
    // unsound.
    try {
        return runFirebirdTool(
            QStringLiteral("gfix"),
            {QStringLiteral("-validate"), QStringLiteral("-full"), QStringLiteral("-no_update"), databaseFile},
            password, PasswordOf::Installation);
    } catch (const ZelmarError& e) {
        // gfix ends in failure when it finds damage; its report is the answer.
        return {e.text()};
    }
}

BackupCheck checkBackup(const QString& backupFile, const QString& password, const ProgressLine& progress)
{
    // Declared before the connection and so destroyed after it: the database is closed when its
    // folder is removed, even if a step throws.
    QTemporaryDir folder;
    if (!folder.isValid())
        throw ZelmarError(QStringLiteral("Não foi possível criar uma pasta temporária para a verificação: %1")
                              .arg(folder.errorString()));
    const QString database = folder.filePath(QStringLiteral("verificacao.fdb"));
    restoreDatabase({backupFile, database, password, false}, {}, progress);

    BackupCheck check;
    check.validationProblems = validationProblems(database, password);
    Connection connection;
    connection.setDatabaseName(database);
    connection.setPassword(password);
    connection.open();
    check.counters = countersOffLedger(connection);
    connection.close();
    return check;
}

} // namespace zelmar
