/*
 * Builds the verify command, which checks a backup and reports what is wrong with it. The run
 * function passes the file and the configured database password to checkBackup, then prints
 * validation problems and stock counters that disagree with their ledger. Both lists are printed
 * in full before the verdict, which also decides the exit code.
 */
#include "AdminCommand.h"
#include "core/Settings.h"
#include "data/BackupCheck.h"

#include <QLocale>

namespace zelmar {

AdminCommand verifyCommand()
{
    return {QStringLiteral("verify"),
            QStringLiteral("verify ARQUIVO"),
            {QStringLiteral("restaura a cópia numa pasta temporária, valida o banco e"),
             QStringLiteral("confere o estoque de cada produto com a sua ficha; diz o"), QStringLiteral("que difere")},
            1,
            1,
            {},
            [](const CommandRun& run) {
                return reportingFailure(run, [&] {
                    run.out << "Verificando " << run.args[0] << Qt::endl;
                    const BackupCheck check =
                        checkBackup(run.args[0], run.settings.databasePassword(), progressTo(run.out));
                    for (const QString& problem : check.validationProblems)
                        run.out << "Validação: " << problem << Qt::endl;
                    // Fixed to Brazilian Portuguese so quantities don't depend on the machine's
                    // locale: 1234.5 prints as 1.234,500.
                    const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
                    for (const CounterMismatch& product : check.counters)
                        run.out << "Produto " << product.code.trimmed() << " " << product.name.trimmed() << ": estoque "
                                << locale.toString(product.counter, 'f', 3) << ", ficha "
                                << locale.toString(product.ledger, 'f', 3) << Qt::endl;
                    // main passes this value on as the exit code, so scripts can tell a backup
                    // with differences (1) from a sound one (0) and from a usage error (2).
                    if (!check.isSound()) {
                        run.out << "A cópia tem diferenças." << Qt::endl;
                        return 1;
                    }
                    run.out << "A cópia está íntegra: o banco é válido e o estoque de cada produto confere com a "
                               "sua ficha."
                            << Qt::endl;
                    return 0;
                });
            }};
}

} // namespace zelmar
