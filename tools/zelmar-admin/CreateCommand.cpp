#include "AdminCommand.h"
#include "AdminPassword.h"

#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/DatabaseCreator.h"
#include "data/WorkstationUser.h"

namespace zelmar::admin {

namespace {

// On a server: the database, its workstation user, and this installation's settings to reach it as that user.
void createOnServer(const QString& database, const DatabaseLocation& location, const QString& user,
                    const Settings& settings)
{
    const DatabaseAccount account{user.toUpper(), newDatabasePassword()};
    createDatabase(database, settings, {serverAdminPassword(location.host), account});
    settings.store({{QStringLiteral("database/path"), location.path},
                    {QStringLiteral("database/user"), account.user},
                    {QStringLiteral("database/password"), account.password}});
    writeServerAddressFile(settings.filePath(QStringLiteral("SetupRede.Ini")), location.host);
    out() << "Banco de dados criado: " << database << "\n"
          << "Usuário do banco para as estações: " << account.user
          << " (sem direito de criar, alterar ou apagar tabelas)\n"
          << "Senha dele gravada em " << settings.filePath(QStringLiteral("zelmar.ini"))
          << " (legível só por você)\n"
          << "Nas outras estações, copie esse arquivo para a pasta da instalação, legível só pelo dono:\n"
          << "  install -D -m 600 zelmar.ini ~/.local/share/tessina/zelmar/zelmar.ini\n"
          << "e informe o servidor em 6-Setup > E-Setup Configura Rede (IP Servidor): " << location.host
          << Qt::endl;
}

} // namespace

AdminCommand createCommand()
{
    return {QStringLiteral("create"),
            QStringLiteral("create [BANCO] [--user NOME]\n"
                           "      cria o banco de dados (caminho local ou servidor:caminho); num\n"
                           "      servidor cria também o usuário NOME (ZELMAR) das estações"),
            [](QStringList args, const Settings& settings) {
                const std::optional<QString> named = takeOption(args, QStringLiteral("--user"));
                const QString user = named.value_or(QStringLiteral("ZELMAR"));
                if (args.size() > 1)
                    throw ZelmarError(QStringLiteral("create leva um banco só"));
                const QString database = args.value(0, settings.databasePath());
                const DatabaseLocation location = splitDatabaseName(database);
                if (!location.host.isEmpty()) {
                    if (!isValidDatabaseUserName(user))
                        throw ZelmarError(QStringLiteral("Nome de usuário do banco inválido: %1").arg(user));
                    createOnServer(database, location, user, settings);
                    return 0;
                }
                if (named)
                    throw ZelmarError(QStringLiteral("--user vale para um banco num servidor (servidor:caminho)"));
                createDatabase(database, settings);
                out() << "Banco de dados criado: " << database << Qt::endl;
                return 0;
            }};
}

} // namespace zelmar::admin
