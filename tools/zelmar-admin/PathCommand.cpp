/*
 * Prints the database name configured for this installation, alone on one line. It takes no
 * arguments or options, opens no connection itself and returns 0.
 */
#include "AdminCommand.h"
#include "data/DatabaseBackup.h"

namespace zelmar {

AdminCommand pathCommand()
{
    return {QStringLiteral("path"),
            QStringLiteral("path"),
            {QStringLiteral("mostra o banco de dados da instalação, como o programa o abre"),
             QStringLiteral("(servidor:caminho quando a instalação trabalha num servidor)")},
            0,
            0,
            {},
            [](const CommandRun& run) {
                run.out << configuredDatabaseName(run.settings) << Qt::endl;
                return 0;
            }};
}

} // namespace zelmar
