/*
 * Builds the import command, an entry for the command table whose run function restores a backup
 * and upgrades the restored database. The parsed arguments become a RestoreRequest, importBackup
 * does the work while reporting progress to the output stream, and the list it returns is printed
 * one line per upgrade. The closing message and exit code 0 are reached only if nothing before
 * them throws.
 */
#include "AdminCommand.h"
#include "data/DatabaseUpgrade.h"

namespace zelmar {

AdminCommand importCommand()
{
    return {QStringLiteral("import"),
            QStringLiteral("import ARQUIVO [BANCO]"),
            {QStringLiteral("restaura a cópia do sistema anterior da loja (como restore)"),
             QStringLiteral("e a atualiza: as senhas viram hashes e os índices, geradores"),
             QStringLiteral("e gatilhos que faltam são criados; mostra o que atualizou")},
            1,
            2,
            {QStringLiteral("--replace")},
            [](const CommandRun& run) {
                return reportingFailure(run, [&] {
                    const RestoreRequest request = restoreRequestOf(run);
                    run.out << "Importando " << request.backupFile << " em " << request.database << Qt::endl;
                    const QStringList upgraded = importBackup(request, progressTo(run.out));
                    for (const QString& line : upgraded)
                        run.out << "Atualizado: " << line << Qt::endl;
                    // An empty list still counts as success, so it gets its own message.
                    if (upgraded.isEmpty())
                        run.out << "O banco já tinha tudo o que este sistema precisa; nada foi atualizado." << Qt::endl;
                    run.out << "Banco de dados importado: " << request.database << Qt::endl;
                    return 0;
                });
            }};
}

} // namespace zelmar
