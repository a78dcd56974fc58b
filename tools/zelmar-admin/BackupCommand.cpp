#include "AdminCommand.h"
#include "core/Settings.h"
#include "data/DatabaseBackup.h"

#include <QDateTime>
#include <QDir>

namespace zelmar {

AdminCommand backupCommand()
{
    return {QStringLiteral("backup"),
            QStringLiteral("backup [ARQUIVO]"),
            {QStringLiteral("grava uma cópia de segurança do banco da instalação, mesmo"),
             QStringLiteral("com estações trabalhando pelo servidor; sem ARQUIVO, na pasta"),
             QStringLiteral("backups da instalação, com a data e a hora no nome")},
            0,
            1,
            {},
            [](const CommandRun& run) {
                return reportingFailure(run, [&] {
                    QString file = run.args.value(0);
                    if (file.isEmpty()) {
                        // The installation's own folder is made on first use; a folder the user names must exist.
                        QDir().mkpath(backupsFolder(run.settings));
                        file = datedBackupPath(run.settings, QDateTime::currentDateTime());
                    }
                    const QString database = configuredDatabaseName(run.settings);
                    run.out << "Cópia de segurança de " << database << Qt::endl;
                    backupDatabase(database, run.settings.databasePassword(), file, progressTo(run.out));
                    run.out << "Cópia de segurança gravada: " << file << Qt::endl;
                    return 0;
                });
            }};
}

} // namespace zelmar
