#include "AdminCommand.h"

#include "core/Settings.h"
#include "core/ZelmarError.h"

namespace zelmar::admin {

AdminCommand pathCommand()
{
    return {QStringLiteral("path"), QStringLiteral("path\n      mostra o caminho do banco de dados da instalação"),
            [](const QStringList& args, const Settings& settings) {
                if (!args.isEmpty())
                    throw ZelmarError(QStringLiteral("path não leva argumentos"));
                out() << settings.databasePath() << Qt::endl;
                return 0;
            }};
}

} // namespace zelmar::admin
