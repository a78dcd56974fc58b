#include "AdminCommand.h"

#include "core/Settings.h"
#include "core/StorableText.h"
#include "core/ZelmarError.h"
#include "data/CompanyDetails.h"
#include "data/Connection.h"

namespace zelmar::admin {

AdminCommand companyCommand()
{
    return {QStringLiteral("company"),
            QStringLiteral("company [--name T] [--address T] [--city T] [--state UF] [--database BANCO]\n"
                           "      grava o nome, o endereço, a cidade e o estado da empresa;\n"
                           "      sem opções, mostra os gravados"),
            [](QStringList args, const Settings& settings) {
                // Kept in capitals, as the registers keep their texts.
                const auto capitals = [&args](const char* option) -> std::optional<QString> {
                    const std::optional<QString> given = takeOption(args, QString::fromLatin1(option));
                    return given ? std::optional<QString>(storableUpper(given->trimmed())) : std::nullopt;
                };
                CompanyDetails details;
                details.name = capitals("--name");
                details.address = capitals("--address");
                details.city = capitals("--city");
                details.state = capitals("--state");
                const QString database =
                    takeOption(args, QStringLiteral("--database")).value_or(installationDatabaseName(settings));
                if (!args.isEmpty())
                    throw ZelmarError(QStringLiteral("company: argumento desconhecido %1").arg(args.join(u' ')));
                Connection connection;
                openAsInstallation(connection, settings, database);
                storeCompanyDetails(connection, details);
                const CompanyDetails stored = readCompanyDetails(connection);
                out() << "Empresa:  " << *stored.name << "\n"
                      << "Endereço: " << *stored.address << "\n"
                      << "Cidade:   " << *stored.city << "\n"
                      << "Estado:   " << *stored.state << Qt::endl;
                return 0;
            }};
}

} // namespace zelmar::admin
