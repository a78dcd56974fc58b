/*
 * Builds the restore command, which restores a backup into the requested database. The run
 * function converts the parsed arguments into a RestoreRequest, calls restoreDatabase with
 * progress going to the output stream, and then reports from the result what happened to other
 * files along the way.
 */
#include "AdminCommand.h"
#include "data/DatabaseRestore.h"

namespace zelmar {

AdminCommand restoreCommand()
{
    return {QStringLiteral("restore"),
            QStringLiteral("restore ARQUIVO [BANCO]"),
            {QStringLiteral("restaura uma cópia de segurança num banco novo (sem BANCO,"),
             QStringLiteral("o da instalação); com --replace substitui um banco que"),
             QStringLiteral("exista e não esteja em uso, guardando o antigo ao lado")},
            1,
            2,
            {QStringLiteral("--replace")},
            [](const CommandRun& run) {
                return reportingFailure(run, [&] {
                    const RestoreRequest request = restoreRequestOf(run);
                    run.out << "Restaurando " << request.backupFile << " em " << request.database << Qt::endl;
                    const RestoreResult result = restoreDatabase(request, {}, progressTo(run.out));
                    // An empty string means there was no leftover to report, so an ordinary
                    // restore prints nothing here.
                    if (!result.leftoverRemoved.isEmpty())
                        run.out << "Havia um arquivo parcial de uma restauração interrompida, "
                                << result.leftoverRemoved << "; ele foi removido." << Qt::endl;
                    run.out << "Banco de dados restaurado: " << request.database << Qt::endl;
                    // Filled only when an earlier database was kept; the user needs this path to
                    // find it again.
                    if (!result.keptAside.isEmpty())
                        run.out << "O banco anterior foi guardado em " << result.keptAside << Qt::endl;
                    return 0;
                });
            }};
}

} // namespace zelmar
