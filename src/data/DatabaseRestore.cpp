#include "data/DatabaseRestore.h"

#include "core/ServerAddress.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseBackup.h"
#include "data/PartialFile.h"

#include <QDateTime>
#include <QFileInfo>

#include <ibase.h>

namespace zelmar {

namespace {

// Creates the database from the backup; `into` is "-c" for a new database, "-rep" for the empty file this run
// made for it.
void restoreWithGbak(const RestoreRequest& request, const QString& into, const QString& database,
                     const ProgressLine& progress)
{
    runFirebirdTool(QStringLiteral("gbak"),
                    {into, QStringLiteral("-verbint"), QStringLiteral("20000"), request.backupFile, database},
                    request.password, passwordOwnerFor(request.database), progress);
}

// A local database another program holds: Firebird locks the file for the process that opened it. One that
// does not open for another reason (a damaged file) may be replaced: that is what a restore is for.
void refuseInUse(const QString& database, const QString& password)
{
    Connection probe;
    probe.setDatabaseName(database);
    probe.setPassword(password);
    QString error;
    if (probe.tryOpen(&error)) {
        probe.close();
        return;
    }
    if (isDatabaseInUse(error))
        throw ZelmarError(QStringLiteral("A base de dados %1 está em uso e não foi substituída.\n\n"
                                         "Mensagem do Firebird:\n%2\n\n%3")
                              .arg(database, error.trimmed(), firebirdFailureAdvice(error)));
}

RestoreResult restoreLocally(const RestoreRequest& request, const std::function<void(const QString&)>& prepare,
                             const ProgressLine& progress)
{
    const QFileInfo target(request.database);
    requireWritableFolder(target.absolutePath());
    const bool replacing = target.exists();
    if (replacing && !request.replace)
        throw ZelmarError(QStringLiteral("A base de dados %1 já existe; nada foi alterado.\n"
                                         "Para substituí-la, repita o comando com --replace (a base atual é "
                                         "guardada ao lado).")
                              .arg(request.database));
    if (replacing)
        refuseInUse(target.absoluteFilePath(), request.password);

    // The engine replaces the empty file made for it, so the restoring database is this run's own from the start.
    PartialFile restored(target.absoluteFilePath(), QStringLiteral(".restaurando"));
    restoreWithGbak(request, QStringLiteral("-rep"), restored.path(), progress);
    if (prepare)
        prepare(restored.path());

    RestoreResult result;
    result.leftoverRemoved = restored.leftoverRemoved();
    if (replacing) {
        // The restore took its time; the database may have been opened since.
        refuseInUse(target.absoluteFilePath(), request.password);
        result.keptAside = target.absoluteFilePath()
            + QDateTime::currentDateTime().toString(QStringLiteral("'.anterior-'yyyy-MM-dd-HHmmss"));
        if (!PartialFile::renameWithoutReplacing(target.absoluteFilePath(), result.keptAside))
            throw ZelmarError(QStringLiteral("A base de dados %1 não pôde ser posta de lado; nada foi alterado.")
                                  .arg(request.database));
    }
    try {
        restored.complete();
    } catch (const ZelmarError&) {
        if (replacing)
            PartialFile::renameWithoutReplacing(result.keptAside, target.absoluteFilePath());
        throw ZelmarError(QStringLiteral("A base restaurada não pôde ocupar o lugar de %1; nada foi alterado.")
                              .arg(request.database));
    }
    return result;
}

RestoreResult restoreOnServer(const RestoreRequest& request, const std::function<void(const QString&)>& prepare,
                              const ProgressLine& progress)
{
    if (request.replace)
        throw ZelmarError(QStringLiteral("Uma base de dados do servidor não é substituída daqui: restaure num "
                                         "caminho novo e troque os arquivos no servidor com o Firebird parado."));
    // gbak itself refuses a path that already holds a database; only then is there something of ours to drop.
    try {
        restoreWithGbak(request, QStringLiteral("-c"), request.database, progress);
    } catch (const ZelmarError& e) {
        if (!e.text().contains(QLatin1String("already exists")))
            dropDatabaseQuietly(request.database, request.password);
        throw;
    }
    try {
        if (prepare)
            prepare(request.database);
    } catch (...) {
        dropDatabaseQuietly(request.database, request.password);
        throw;
    }
    return {};
}

} // namespace

void dropDatabaseQuietly(const QString& databaseName, const QString& password)
{
    const QByteArray name = databaseName.toUtf8();
    const QByteArray user = QByteArrayLiteral("SYSDBA");
    const QByteArray secret = password.toUtf8();
    // The attachment's parameters: version, user name, password.
    QByteArray parameters(1, char(isc_dpb_version1));
    parameters += char(isc_dpb_user_name);
    parameters += char(user.size());
    parameters += user;
    parameters += char(isc_dpb_password);
    parameters += char(secret.size());
    parameters += secret;
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    if (isc_attach_database(status, short(name.size()), name.constData(), &database, short(parameters.size()),
                            parameters.constData()))
        return;
    if (isc_drop_database(status, &database))
        isc_detach_database(status, &database);
}

RestoreResult restoreDatabase(const RestoreRequest& request, const std::function<void(const QString&)>& prepare,
                              const ProgressLine& progress)
{
    if (!QFileInfo(request.backupFile).isFile())
        throw ZelmarError(
            QStringLiteral("A cópia de segurança %1 não foi encontrada; nada foi alterado.").arg(request.backupFile));
    return isLocalDatabase(request.database) ? restoreLocally(request, prepare, progress)
                                             : restoreOnServer(request, prepare, progress);
}

} // namespace zelmar
