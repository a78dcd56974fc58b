#include "data/WorkstationJoin.h"

#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/FirebirdTool.h"

namespace zelmar {

void storeWorkstationSettings(const Settings& settings, const DatabaseLocation& location,
                              const DatabaseAccount& account)
{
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
    if (!probe.tryOpen(&error)) {
        if (mentionsAny(error, {QStringLiteral("password"), QStringLiteral("user name")}))
            throw ZelmarError(QStringLiteral("O servidor recusou o usuário %1 com essa senha; nada foi gravado.\n"
                                             "Confira a senha (database/password no zelmar.ini da estação que criou "
                                             "o banco) e o nome do usuário (--user NOME).")
                                  .arg(account.user));
        const QString advice = firebirdFailureAdvice(error);
        throw ZelmarError(QStringLiteral("Não foi possível abrir %1 como %2; nada foi gravado.\n\nMensagem do "
                                         "Firebird:\n%3%4")
                              .arg(databaseName, account.user, error.trimmed(),
                                   advice.isEmpty() ? QString() : QStringLiteral("\n\n") + advice));
    }
    try {
        probe.scalar(QStringLiteral("SELECT COUNT(*) FROM TESSINA"));
    } catch (const DatabaseError&) {
        throw ZelmarError(QStringLiteral("O usuário %1 não tem acesso às tabelas de %2 (ele é o de outra base de "
                                         "dados?); nada foi gravado. Dê o usuário desta base com --user NOME.")
                              .arg(account.user, databaseName));
    }
    probe.close();
    storeWorkstationSettings(settings, location, account);
}

} // namespace zelmar
