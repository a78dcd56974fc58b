/*
 * Builds the join command, which points this workstation at a database on a server. The run
 * function settles the user name first, then obtains the password and passes both to
 * joinServerDatabase along with the settings. The success message is printed only after that call
 * returns without throwing.
 */
#include "AdminCommand.h"
#include "AdminPassword.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/WorkstationJoin.h"
#include "data/WorkstationUser.h"

namespace zelmar {

AdminCommand joinCommand()
{
    return {QStringLiteral("join"),
            QStringLiteral("join SERVIDOR:CAMINHO"),
            {QStringLiteral("faz desta uma estação do banco no servidor: pede a senha do"),
             QStringLiteral("usuário das estações (--user NOME; sem ele, o que create dá"),
             QStringLiteral("ao banco), confere-a no servidor e a grava no zelmar.ini")},
            1,
            1,
            {QStringLiteral("--user NOME")},
            [](const CommandRun& run) {
                return reportingFailure(run, [&] {
                    const QString database = run.args[0];
                    const DatabaseLocation location = splitDatabaseName(database);
                    // Without --user the name is derived from the path part of the database name.
                    // Either way it is upper-cased, so "--user caixa" is checked, used and printed
                    // as CAIXA.
                    const QString user =
                        run.value(QStringLiteral("--user")).value_or(defaultWorkstationUser(location.path)).toUpper();
                    // Runs before the password is obtained, so an unacceptable name stops the
                    // command early.
                    requireWorkstationUserName(user);
                    try {
                        joinServerDatabase(run.settings, database, {user, workstationUserPassword(user, run.err)});
                    } catch (const JoinRefused& refused) {
                        // Only these two causes gain the hint about --user; any other refusal is
                        // rethrown unchanged.
                        if (refused.cause() != JoinRefused::Cause::PasswordRefused
                            && refused.cause() != JoinRefused::Cause::NotThisDatabase)
                            throw;
                        throw ZelmarError(refused.text() + QStringLiteral("\nOutro usuário: --user NOME."));
                    }
                    run.out << "Esta estação trabalha agora em " << database << " como o usuário " << user << ".\n"
                            << "Senha gravada em " << run.settings.filePath(QStringLiteral("zelmar.ini"))
                            << " (legível só por você). Inicie o Zelmar." << Qt::endl;
                    return 0;
                });
            }};
}

} // namespace zelmar
