/*
 * Turns this installation into a workstation of a server database, but only after a trial
 * connection has opened that database and read a table in it. A failure on the way is sorted by
 * the engine's message into a cause and thrown as JoinRefused, before any setting is touched. Once
 * the trial passes, path, user and password go to the settings and the host to SetupRede.Ini, the
 * two places from which start-up builds the database name again.
 */
#include "data/WorkstationJoin.h"

#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/FirebirdTool.h"

namespace zelmar {

namespace {
// Ends sentences that stop at a setting's name, hence the leading blank. Keep it to plain ASCII,
// as a Latin-1 view misreads accented letters saved as UTF-8.
const QLatin1StringView kWhereTheyAre(" no zelmar.ini do computador em que a base de dados foi criada.");

JoinRefused notOpened(JoinRefused::Cause cause, const QString& databaseName, const QString& user, const QString& words,
                      const QString& engineText)
{
    // One arg call fills all four places in a single pass, so a "%1" inside the engine's message
    // stays as it is.
    return JoinRefused(cause,
                       QStringLiteral("Não foi possível abrir %1 como %2; nada foi gravado.\n%3\n\n"
                                      "Mensagem do Firebird:\n%4")
                           .arg(databaseName, user, words, engineText.trimmed()));
}

JoinRefused openRefusal(const QString& databaseName, const QString& user, const QString& error)
{
    // The tests run in order and the first match decides, so a message that speaks of the password
    // never reaches the later ones.
    if (mentionsAny(error, {QStringLiteral("password"), QStringLiteral("user name")}))
        return JoinRefused(JoinRefused::Cause::PasswordRefused,
                           QStringLiteral("O servidor recusou o usuário %1 com essa senha; nada foi gravado.\n"
                                          "Confira a senha e o usuário: estão em database/password e database/user")
                                   .arg(user)
                               + kWhereTheyAre);
    if (isServerNotAnswering(error))
        return notOpened(JoinRefused::Cause::ServerNotAnswering, databaseName, user, firebirdFailureAdvice(error),
                         error);
    if (mentionsAny(error, {QStringLiteral("No such file")}))
        return notOpened(JoinRefused::Cause::DatabaseNotFound, databaseName, user,
                         QStringLiteral("O servidor não tem base de dados nesse caminho. Confira o caminho: está em "
                                        "database/path")
                             + kWhereTheyAre,
                         error);
    // The advice may be empty for a message it does not know; the general hint then stands in.
    const QString advice = firebirdFailureAdvice(error);
    return notOpened(
        JoinRefused::Cause::NotOpened, databaseName, user,
        advice.isEmpty() ? QStringLiteral("Confira o servidor e o caminho da base de dados nele.") : advice, error);
}
} // namespace

void storeWorkstationSettings(const Settings& settings, const DatabaseLocation& location,
                              const DatabaseAccount& account)
{
    // If this store throws, the address file below is not reached and keeps its old server.
    settings.store({{QStringLiteral("database/path"), location.path},
                    {QStringLiteral("database/user"), account.user},
                    {QStringLiteral("database/password"), account.password}});
    writeServerAddressFile(settings.filePath(QStringLiteral("SetupRede.Ini")), location.host);
}

void joinServerDatabase(const Settings& settings, const QString& databaseName, const DatabaseAccount& account)
{
    const DatabaseLocation location = splitDatabaseName(databaseName);
    if (location.host.isEmpty())
        throw ZelmarError(QStringLiteral("Diga o servidor e o caminho do banco nele (servidor:caminho, por exemplo "
                                         "192.168.0.10:/var/lib/firebird/3.0/data/zelmar.fdb); nada foi gravado."));
    Connection probe;
    probe.setDatabaseName(databaseName);
    probe.setUserName(account.user);
    probe.setPassword(account.password);
    QString error;
    if (!probe.tryOpen(&error))
        throw openRefusal(databaseName, account.user, error);
    try {
        // The count itself is ignored: opening proves the password, while this read proves that
        // the user has rights on the tables.
        probe.scalar(QStringLiteral("SELECT COUNT(*) FROM TESSINA"));
    } catch (const DatabaseError&) {
        throw JoinRefused(JoinRefused::Cause::NotThisDatabase,
                          QStringLiteral("O usuário %1 não tem acesso às tabelas de %2 (ele é o de outra base de "
                                         "dados?); nada foi gravado.\n"
                                         "Confira o caminho e o usuário: estão em database/path e database/user")
                                  .arg(account.user, databaseName)
                              + kWhereTheyAre);
    }
    probe.close();
    storeWorkstationSettings(settings, location, account);
}

} // namespace zelmar
