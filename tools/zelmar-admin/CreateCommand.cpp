/*
 * Defines the create command, which takes one of two paths depending on whether the database name
 * contains a host. On a server it also makes a workstation user with a new password and stores
 * both in this installation's settings; for a local file it creates just the database. What can be
 * refused from the name and options alone is refused before the administrator is asked for a
 * password.
 */
#include "AdminCommand.h"
#include "AdminPassword.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseCreator.h"
#include "data/OpenFailure.h"
#include "data/WorkstationJoin.h"
#include "data/WorkstationUser.h"

namespace zelmar {

namespace {

// On a server: the database, its workstation user, and this installation's settings to reach it as that user.
void createOnServer(const CommandRun& run, const QString& database, const DatabaseLocation& location,
                    const QString& user)
{
    // The user name is put in capitals once, here, so the database, the stored settings and the
    // printed text all use the same form.
    const DatabaseAccount account{user.toUpper(), newDatabasePassword()};
    // The password is obtained while the arguments are built, so without one nothing is created.
    // The settings are stored only after this call returns, and a failure here leaves them as they
    // were.
    createDatabase(database, run.settings, {serverAdminPassword(location.host, run.err), account});
    storeWorkstationSettings(run.settings, location, account);
    run.out << "Banco de dados criado: " << database << "\n"
            << "Usuário do banco para as estações: " << account.user
            << " (sem direito de criar, alterar ou apagar tabelas)\n"
            << "Senha dele gravada em " << run.settings.filePath(QStringLiteral("zelmar.ini"))
            << " (database/password, legível só por você)\n"
            << "Em cada outra estação, rode (ela pede essa senha):\n"
            << "  zelmar-admin join " << database
            << (account.user == defaultWorkstationUser(location.path) ? QString()
                                                                      : QStringLiteral(" --user ") + account.user)
            << Qt::endl;
}

// The database create makes when none is named: the installation's own file, which must not stand in for a
// server's database.
QString defaultDatabase(const CommandRun& run)
{
    const QString configured = configuredDatabaseName(run.settings);
    if (!isLocalDatabase(configured))
        throw ZelmarError(QStringLiteral("Esta instalação trabalha no banco do servidor (%1); nenhum banco foi "
                                         "criado. Para criar outro banco, diga onde: zelmar-admin create "
                                         "servidor:caminho.")
                              .arg(configured));
    // A local name together with another user than SYSDBA means that the settings do not fit a
    // local installation, so nothing is created. The comparison ignores case, and "sysdba" passes.
    if (run.settings.databaseUser().toUpper() != QLatin1String("SYSDBA"))
        throw ZelmarError(serverNotConfiguredText(run.settings.databaseUser()));
    return configured;
}

} // namespace

AdminCommand createCommand()
{
    return {QStringLiteral("create"),
            QStringLiteral("create [BANCO]"),
            {QStringLiteral("cria o banco de dados (caminho local ou servidor:caminho);"),
             QStringLiteral("nunca substitui um que exista; num servidor cria também o"),
             QStringLiteral("usuário com que as estações trabalham (--user NOME; sem ele,"),
             QStringLiteral("um com o nome do arquivo do banco: zelmar.fdb dá ZELMAR)")},
            0,
            1,
            {QStringLiteral("--user NOME")},
            [](const CommandRun& run) {
                return reportingFailure(run, [&] {
                    const std::optional<QString> named = run.value(QStringLiteral("--user"));
                    // The checks in defaultDatabase apply only when BANCO is left out; a name
                    // given by the user is taken as it is.
                    const QString database = run.args.isEmpty() ? defaultDatabase(run) : run.args[0];
                    const DatabaseLocation location = splitDatabaseName(database);
                    if (!location.host.isEmpty()) {
                        const QString user = named.value_or(defaultWorkstationUser(location.path));
                        // Refused before the administrator's password is asked and before anything is made.
                        requireWorkstationUserName(user);
                        createOnServer(run, database, location, user);
                        return 0;
                    }
                    // Refused rather than ignored, because a local database gets no workstation
                    // user and the operator would expect one.
                    if (named)
                        throw ZelmarError(QStringLiteral("--user vale para um banco num servidor (servidor:caminho)"));
                    createDatabase(database, run.settings);
                    run.out << "Banco de dados criado: " << database << Qt::endl;
                    return 0;
                });
            }};
}

} // namespace zelmar
