/*
 * Defines the backup command, which writes either to the file named by the user or to a dated file
 * in the installation's backups folder. Partial files of interrupted runs are removed and reported
 * along the way, and old copies are deleted only once the new one is complete. A ZelmarError at
 * any step ends the run with status 1 and skips the steps after it.
 */
#include "AdminCommand.h"
#include "core/Settings.h"
#include "data/DatabaseBackup.h"

#include <QDateTime>
#include <QDir>

namespace zelmar {

namespace {

// An empty name means that nothing was left over, so callers pass on the result without checking
// it.
void tellLeftoverRemoved(const CommandRun& run, const QString& leftover)
{
    if (!leftover.isEmpty())
        run.out << "Havia um arquivo parcial de uma cópia interrompida, " << leftover << "; ele foi removido."
                << Qt::endl;
}

} // namespace

AdminCommand backupCommand()
{
    return {QStringLiteral("backup"),
            QStringLiteral("backup [ARQUIVO]"),
            {QStringLiteral("grava uma cópia de segurança do banco da instalação, mesmo"),
             QStringLiteral("com estações trabalhando pelo servidor; sem ARQUIVO, na pasta"),
             QStringLiteral("backups da instalação, com a data e a hora no nome; --keep N"),
             QStringLiteral("apaga depois as mais antigas dessa pasta além das N mais novas")},
            0,
            1,
            {QStringLiteral("--keep N")},
            [](const CommandRun& run) {
                return reportingFailure(run, [&] {
                    // Read first, so that a bad number stops the command before a password is
                    // asked for or a file is made. The least value of 1 means that the cleanup is
                    // never told to keep none.
                    const std::optional<int> keep = run.count(QStringLiteral("--keep"), 1);
                    const QString database = configuredDatabaseName(run.settings);
                    const QString password = toolPassword(run, database);
                    run.out << "Cópia de segurança de " << database << Qt::endl;
                    QString file = run.args.value(0);
                    if (file.isEmpty()) {
                        // The installation's own folder is made on first use; a folder the user names must exist.
                        QDir().mkpath(backupsFolder(run.settings));
                        for (const QString& leftover : removeLeftoverBackups(run.settings))
                            tellLeftoverRemoved(run, leftover);
                        const auto claimed = claimDatedBackup(run.settings, QDateTime::currentDateTime());
                        tellLeftoverRemoved(run, claimed->leftoverRemoved());
                        backupDatabase(database, password, *claimed, progressTo(run.out));
                        // The dated name is known only from the claim; it is kept for the closing
                        // message.
                        file = claimed->target();
                    } else {
                        tellLeftoverRemoved(run, backupDatabase(database, password, file, progressTo(run.out)));
                    }
                    run.out << "Cópia de segurança gravada: " << file << Qt::endl;
                    // Reached only when the backup did not throw, so a failed run never costs an
                    // older copy. It works on the installation's folder even when ARQUIVO named
                    // another place.
                    if (keep)
                        for (const QString& old : removeOldBackups(run.settings, *keep))
                            run.out << "Cópia antiga apagada: " << old << Qt::endl;
                    return 0;
                });
            }};
}

} // namespace zelmar
