/*
 * Defines the company command, which stores the details given as options and then shows what the
 * database holds. The same path serves for storing and for showing: without options all fields are
 * unset when they are passed on, and the output comes from a fresh read.
 */
#include "AdminCommand.h"

#include "core/Settings.h"
#include "core/StorableText.h"
#include "data/CompanyDetails.h"
#include "data/Connection.h"
#include "data/DatabaseBackup.h"

namespace zelmar {

AdminCommand companyCommand()
{
    return {QStringLiteral("company"),
            QStringLiteral("company [BANCO]"),
            {QStringLiteral("grava o nome (--name T), o endereço (--address T), a cidade"),
             QStringLiteral("(--city T), o estado (--state UF) e o CNPJ (--cnpj T) da"),
             QStringLiteral("empresa; sem opções, mostra os gravados")},
            0,
            1,
            {QStringLiteral("--name T"), QStringLiteral("--address T"), QStringLiteral("--city T"),
             QStringLiteral("--state UF"), QStringLiteral("--cnpj T")},
            [](const CommandRun& run) {
                return reportingFailure(run, [&] {
                    // Kept in capitals, as the registers keep their texts.
                    const auto capitals = [&run](const char* option) -> std::optional<QString> {
                        // An option not given leaves its field unset, while one given as blanks
                        // becomes an empty text. The two must stay distinct, or a run with only
                        // --city could not be told from one that clears the name.
                        const std::optional<QString> given = run.value(QString::fromLatin1(option));
                        return given ? std::optional<QString>(storableUpper(given->trimmed())) : std::nullopt;
                    };
                    CompanyDetails details;
                    details.name = capitals("--name");
                    details.address = capitals("--address");
                    details.city = capitals("--city");
                    details.state = capitals("--state");
                    details.cnpj = capitals("--cnpj");
                    Connection connection;
                    // BANCO when it is given, otherwise the installation's configured database.
                    openAsInstallation(connection, run.settings, run.args.value(0, configuredDatabaseName(run.settings)));
                    storeCompanyDetails(connection, details);
                    // Read back rather than printed from details, which holds only the options of
                    // this run.
                    const CompanyDetails stored = readCompanyDetails(connection);
                    // The dereferences rely on readCompanyDetails setting all five fields, unlike
                    // details above, where they may be unset.
                    run.out << "Empresa:  " << *stored.name << "\n"
                            << "Endereço: " << *stored.address << "\n"
                            << "Cidade:   " << *stored.city << "\n"
                            << "Estado:   " << *stored.state << "\n"
                            << "CNPJ:     " << *stored.cnpj << Qt::endl;
                    return 0;
                });
            }};
}

} // namespace zelmar
