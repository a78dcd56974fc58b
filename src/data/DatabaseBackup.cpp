/*
 * Wraps Firebird's gbak to write backups under a partial name, and manages the dated ones an
 * installation collects in its backups folder. An automatic backup first claims a free name built
 * from the database's stem and the moment, and the gbak run then fills that claimed file. The
 * pruning side knows its own files purely by reading the same name pattern back, so the naming and
 * the pattern have to change together. Folder checks come before gbak starts, and a file loses its
 * partial suffix only after gbak has returned without throwing.
 */
#include "data/DatabaseBackup.h"

#include "core/AddressProvider.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace zelmar {

QString configuredDatabaseName(const Settings& settings)
{
    const ResolvedAddress resolved =
        resolveServerAddress(addressProviderValue(settings), settings.filePath(QStringLiteral("SetupRede.Ini")));
    return databaseNameFor(resolved.serverAddress, settings.databasePath());
}

QString backupsFolder(const Settings& settings) { return settings.filePath(QStringLiteral("backups")); }

namespace {

// Cuts only the last suffix: "LOJA.2026.FDB" gives "LOJA.2026". Both datedBackupName and
// removeOldBackups build on this, so files made under another database name are not pruned.
QString backupStem(const Settings& settings) { return QFileInfo(settings.databasePath()).completeBaseName(); }

// The n-th automatic name for a moment: the first without a number, then "-2", "-3"...
QString datedBackupName(const Settings& settings, const QDateTime& when, int n)
{
    // Fields run from year to second with fixed widths, so comparing the names as text also orders
    // them in time.
    const QString stem = backupStem(settings) + when.toString(QStringLiteral("-yyyy-MM-dd-HHmmss"));
    return QDir(backupsFolder(settings))
        .filePath(n == 1 ? stem + QStringLiteral(".fbk") : stem + QStringLiteral("-%1.fbk").arg(n));
}

} // namespace

std::unique_ptr<PartialFile> claimDatedBackup(const Settings& settings, const QDateTime& when)
{
    requireWritableFolder(backupsFolder(settings));
    // An empty pointer from claimFree moves on to the next number; after 1000 tries the search
    // ends in an error instead of running on.
    for (int n = 1; n <= 1000; ++n)
        if (auto file = PartialFile::claimFree(datedBackupName(settings, when, n), QStringLiteral(".parcial")))
            return file;
    throw ZelmarError(QStringLiteral("Não há nome livre para uma cópia de segurança em %1; nada foi gravado.")
                          .arg(backupsFolder(settings)));
}

QStringList removeLeftoverBackups(const Settings& settings)
{
    QStringList removed;
    const QDir folder(backupsFolder(settings));
    // Qt leaves hidden files out of a listing unless asked for them.
    for (const QString& name : folder.entryList({QStringLiteral("*.fbk.parcial")}, QDir::Files | QDir::Hidden))
        if (PartialFile::removeIfLeftOver(folder.filePath(name)))
            removed << folder.filePath(name);
    return removed;
}

QStringList removeOldBackups(const Settings& settings, int keep)
{
    // For the stem LOJA, "LOJA-2026-12-18-145620-2.fbk" gives the moment "2026-12-18-145620" and
    // the number 2; without the "-2" the number counts as 1. The stem is escaped because a file
    // name may hold characters with a meaning in a pattern, and the end anchor keeps
    // ".fbk.parcial" files out.
    const QRegularExpression automatic(QStringLiteral("^%1-(\\d{4}-\\d\\d-\\d\\d-\\d{6})(?:-(\\d+))?\\.fbk$")
                                           .arg(QRegularExpression::escape(backupStem(settings))));
    struct Backup {
        QString path;
        QString moment;
        int n;
    };
    std::vector<Backup> backups;
    const QDir folder(backupsFolder(settings));
    for (const QString& name : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = automatic.match(name);
        if (match.hasMatch())
            backups.push_back({folder.filePath(name), match.captured(1),
                               match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()});
    }
    // Newest first: by the moment in the name, then by its number within the second.
    std::sort(backups.begin(), backups.end(),
              [](const Backup& a, const Backup& b) { return a.moment != b.moment ? a.moment > b.moment : a.n > b.n; });
    QStringList removed;
    // With five backups and keep 3, the entries at 3 and 4 go, the two oldest. A negative keep
    // counts as 0 and removes them all. A file that cannot be deleted is passed over and not
    // reported.
    for (std::size_t i = std::size_t(std::max(keep, 0)); i < backups.size(); ++i)
        if (QFile::remove(backups[i].path))
            removed << backups[i].path;
    return removed;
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
    // "writing data for table PRODUTOS" becomes "tabela PRODUTOS", and "gbak: 20000 records
    // written" becomes "  20000 registros", indented under its table.
    static const QRegularExpression table(QStringLiteral("(?:writing|restoring) data for table (\\S+)"));
    static const QRegularExpression records(QStringLiteral("^gbak:\\s*(\\d+) records (?:written|restored)"));
    if (const auto match = table.match(gbakLine); match.hasMatch())
        return QStringLiteral("tabela %1").arg(match.captured(1));
    if (const auto match = records.match(gbakLine); match.hasMatch())
        return QStringLiteral("  %1 registros").arg(match.captured(1));
    return {};
}

void backupDatabase(const QString& database, const QString& password, PartialFile& file, const ProgressLine& progress)
{
    // One line per 20,000 records of a table shows the work going on in a large database.
    runFirebirdTool(QStringLiteral("gbak"),
                    {QStringLiteral("-b"), QStringLiteral("-g"), QStringLiteral("-verbint"), QStringLiteral("20000"),
                     database, file.path()},
                    password, passwordOwnerFor(database), progress);
    // Reached only when runFirebirdTool did not throw, so a failed run never gets the final name.
    file.complete();
}

QString backupDatabase(const QString& database, const QString& password, const QString& backupFile,
                       const ProgressLine& progress)
{
    const QFileInfo target(backupFile);
    requireWritableFolder(target.absolutePath());
    // Checked before the long gbak run, so a taken name is refused at once.
    if (target.exists())
        throw ZelmarError(QStringLiteral("O arquivo %1 já existe; nada foi gravado.").arg(backupFile));
    PartialFile file(target.absoluteFilePath(), QStringLiteral(".parcial"));
    backupDatabase(database, password, file, progress);
    return file.leftoverRemoved();
}

} // namespace zelmar
