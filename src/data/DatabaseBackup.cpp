#include "data/DatabaseBackup.h"

#include "core/AddressProvider.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace zelmar {

QString configuredDatabaseName(const Settings& settings)
{
    const ResolvedAddress resolved =
        resolveServerAddress(addressProviderValue(settings), settings.filePath(QStringLiteral("SetupRede.Ini")));
    return databaseNameFor(resolved.serverAddress, settings.databasePath());
}

QString backupsFolder(const Settings& settings) { return settings.filePath(QStringLiteral("backups")); }

QString datedBackupPath(const Settings& settings, const QDateTime& when)
{
    const QString stem = QDir(backupsFolder(settings))
                             .filePath(QFileInfo(settings.databasePath()).completeBaseName()
                                       + when.toString(QStringLiteral("-yyyy-MM-dd-HHmmss")));
    QString path = stem + QStringLiteral(".fbk");
    for (int next = 2; QFileInfo::exists(path); ++next)
        path = stem + QStringLiteral("-%1.fbk").arg(next);
    return path;
}

void requireWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        throw ZelmarError(QStringLiteral("A pasta %1 não existe; nada foi gravado.").arg(folder));
    if (!info.isWritable())
        throw ZelmarError(
            QStringLiteral("A pasta %1 não pode ser gravada por este usuário; nada foi gravado.").arg(folder));
}

QString backupProgressText(const QString& gbakLine)
{
    static const QRegularExpression table(QStringLiteral("(?:writing|restoring) data for table (\\S+)"));
    static const QRegularExpression records(QStringLiteral("^gbak:\\s*(\\d+) records (?:written|restored)"));
    if (const auto match = table.match(gbakLine); match.hasMatch())
        return QStringLiteral("tabela %1").arg(match.captured(1));
    if (const auto match = records.match(gbakLine); match.hasMatch())
        return QStringLiteral("  %1 registros").arg(match.captured(1));
    return {};
}

void backupDatabase(const QString& database, const QString& password, const QString& backupFile,
                    const ProgressLine& progress)
{
    const QFileInfo target(backupFile);
    requireWritableFolder(target.absolutePath());
    if (target.exists())
        throw ZelmarError(QStringLiteral("O arquivo %1 já existe; nada foi gravado.").arg(backupFile));
    const QString partial = target.absoluteFilePath() + QStringLiteral(".parcial");
    QFile::remove(partial);
    try {
        // One line per 20,000 records of a table shows the work going on in a large database.
        runFirebirdTool(QStringLiteral("gbak"),
                        {QStringLiteral("-b"), QStringLiteral("-g"), QStringLiteral("-verbint"),
                         QStringLiteral("20000"), database, partial},
                        password, progress);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (!QFile::rename(partial, target.absoluteFilePath())) {
        QFile::remove(partial);
        throw ZelmarError(QStringLiteral("A cópia não pôde receber o nome %1; nada foi gravado.").arg(backupFile));
    }
}

} // namespace zelmar
