#include "AdminCommand.h"
#include "core/Settings.h"
#include "data/DatabaseCreator.h"

namespace zelmar {

AdminCommand createCommand()
{
    return {QStringLiteral("create"),
            QStringLiteral("create [BANCO]"),
            {QStringLiteral("cria o banco de dados (caminho local ou servidor:caminho);"),
             QStringLiteral("nunca substitui um que exista")},
            0,
            1,
            {},
            [](const CommandRun& run) {
                return reportingFailure(run, [&] {
                    const QString database = run.args.isEmpty() ? run.settings.databasePath() : run.args[0];
                    createDatabase(database, run.settings);
                    run.out << "Banco de dados criado: " << database << Qt::endl;
                    return 0;
                });
            }};
}

} // namespace zelmar
