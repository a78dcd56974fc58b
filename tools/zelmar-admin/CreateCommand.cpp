#include "AdminCommand.h"
#include "AdminPassword.h"

#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/DatabaseCreator.h"
#include "data/WorkstationUser.h"

namespace zelmar {

namespace {

// On a server: the database, its workstation user, and this installation's settings to reach it as that user.
void createOnServer(const CommandRun& run, const QString& database, const DatabaseLocation& location,
                    const QString& user)
{
    const DatabaseAccount account{user.toUpper(), newDatabasePassword()};
    createDatabase(database, run.settings, {serverAdminPassword(location.host, run.err), account});
    run.settings.store({{QStringLiteral("database/path"), location.path},
                        {QStringLiteral("database/user"), account.user},
                        {QStringLiteral("database/password"), account.password}});
    writeServerAddressFile(run.settings.filePath(QStringLiteral("SetupRede.Ini")), location.host);
    run.out << "Banco de dados criado: " << database << "\n"
            << "Usuário do banco para as estações: " << account.user
            << " (sem direito de criar, alterar ou apagar tabelas)\n"
            << "Senha dele gravada em " << run.settings.filePath(QStringLiteral("zelmar.ini"))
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
            QStringLiteral("create [BANCO]"),
            {QStringLiteral("cria o banco de dados (caminho local ou servidor:caminho);"),
             QStringLiteral("nunca substitui um que exista; num servidor cria também o"),
             QStringLiteral("usuário (--user NOME, ZELMAR) com que as estações trabalham")},
            0,
            1,
            {QStringLiteral("--user NOME")},
            [](const CommandRun& run) {
                return reportingFailure(run, [&] {
                    const std::optional<QString> named = run.value(QStringLiteral("--user"));
                    const QString database = run.args.value(0, run.settings.databasePath());
                    const DatabaseLocation location = splitDatabaseName(database);
                    if (!location.host.isEmpty()) {
                        const QString user = named.value_or(QStringLiteral("ZELMAR"));
                        if (!isValidDatabaseUserName(user))
                            throw ZelmarError(QStringLiteral("Nome de usuário do banco inválido: %1").arg(user));
                        createOnServer(run, database, location, user);
                        return 0;
                    }
                    if (named)
                        throw ZelmarError(QStringLiteral("--user vale para um banco num servidor (servidor:caminho)"));
                    createDatabase(database, run.settings);
                    run.out << "Banco de dados criado: " << database << Qt::endl;
                    return 0;
                });
            }};
}

} // namespace zelmar
