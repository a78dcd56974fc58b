#include "AdminCommand.h"
#include "core/Settings.h"

namespace zelmar {

AdminCommand pathCommand()
{
    return {QStringLiteral("path"),
            QStringLiteral("path"),
            {QStringLiteral("mostra o caminho do banco de dados da instalação")},
            0,
            0,
            {},
            [](const CommandRun& run) {
                run.out << run.settings.databasePath() << Qt::endl;
                return 0;
            }};
}

} // namespace zelmar
