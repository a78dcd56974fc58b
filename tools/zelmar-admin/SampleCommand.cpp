#include "AdminCommand.h"

#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "ledger/SampleShop.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <unistd.h>

namespace zelmar::admin {

AdminCommand sampleCommand()
{
    return {QStringLiteral("sample"),
            QStringLiteral("sample [--products N] [--ledger-rows M] [--scatter] [BANCO]\n"
                           "      enche um banco novo com uma loja de exemplo (300 produtos,\n"
                           "      6000 movimentos); --scatter espalha os movimentos de cada\n"
                           "      produto pela ficha; sem banco local, cria-o antes"),
            [](QStringList args, const Settings& settings) {
                SampleShopSize size;
                size.products = takeCount(args, QStringLiteral("--products"), 1).value_or(size.products);
                size.ledgerRows = takeCount(args, QStringLiteral("--ledger-rows"), 0).value_or(size.ledgerRows);
                size.scatter = takeFlag(args, QStringLiteral("--scatter"));
                if (args.size() > 1 || (args.size() == 1 && args[0].startsWith(QLatin1String("--"))))
                    throw ZelmarError(QStringLiteral("sample: argumento desconhecido %1").arg(args.join(u' ')));
                const QString database = args.value(0, installationDatabaseName(settings));
                if (splitDatabaseName(database).host.isEmpty() && !QFileInfo::exists(database)) {
                    createDatabase(database, settings);
                    out() << "Banco de dados criado: " << database << Qt::endl;
                }
                Connection connection;
                openAsInstallation(connection, settings, database);
                QElapsedTimer timer;
                timer.start();
                const bool terminal = isatty(STDERR_FILENO);
                generateSampleShop(connection, size, [terminal](qint64 done, qint64 total) {
                    if (terminal)
                        err() << "\rMovimentos: " << done << " de " << total << Qt::flush;
                });
                if (terminal && size.ledgerRows > 0)
                    err() << Qt::endl;
                out() << "Loja de exemplo gravada em " << database << ": " << size.products << " produtos, "
                      << size.ledgerRows << " movimentos, em " << QString::number(timer.elapsed() / 1000.0, 'f', 1)
                      << " s" << Qt::endl;
                return 0;
            }};
}

} // namespace zelmar::admin
