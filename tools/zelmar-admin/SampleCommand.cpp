/*
 * Builds the sample command, which fills a database with a generated shop. The run function works
 * out the size from the options, creates a missing local database, connects to it and lets
 * generateSampleShop do the writing. A progress callback passed to the generator serves two
 * purposes: it shows the count on a terminal and it stops the work when termination is requested.
 */
#include "AdminCommand.h"

#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/TerminationSignals.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseCreator.h"
#include "sample/SampleShop.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <unistd.h>

namespace zelmar {

AdminCommand sampleCommand()
{
    return {QStringLiteral("sample"),
            QStringLiteral("sample [BANCO]"),
            {QStringLiteral("enche um banco novo com uma loja de exemplo (300 produtos,"),
             QStringLiteral("6000 movimentos; --products N, --ledger-rows M); --scatter"),
             QStringLiteral("espalha os movimentos de cada produto pela ficha; um banco"),
             QStringLiteral("local que não existe é criado antes")},
            0,
            1,
            {QStringLiteral("--products N"), QStringLiteral("--ledger-rows M"), QStringLiteral("--scatter")},
            [](const CommandRun& run) {
                return reportingFailure(run, [&] {
                    SampleShopSize size;
                    // When an option is absent, value_or keeps the default that SampleShopSize
                    // already holds.
                    size.products = run.count(QStringLiteral("--products"), 1).value_or(size.products);
                    size.ledgerRows = run.count(QStringLiteral("--ledger-rows"), 0).value_or(size.ledgerRows);
                    size.scatter = run.options.contains(QLatin1String("--scatter"));
                    // Without a positional argument the target is the installation's own database.
                    const QString database = run.args.value(0, configuredDatabaseName(run.settings));
                    // Only a missing local file is created; a server database must already exist.
                    // Creation comes before the shop's transaction, so an interrupted run leaves
                    // the new database in place without the shop.
                    if (isLocalDatabase(database) && !QFileInfo::exists(database)) {
                        createDatabase(database, run.settings);
                        run.out << "Banco de dados criado: " << database << Qt::endl;
                    }
                    Connection connection;
                    openAsInstallation(connection, run.settings, database);
                    QElapsedTimer timer;
                    // Started after the connection is open, so creating and opening the database
                    // are not part of the reported time.
                    timer.start();
                    const bool terminal = isatty(STDERR_FILENO);
                    generateSampleShop(connection, size, [&run, terminal](qint64 done, qint64 total) {
                        // The whole shop is one transaction: ending here leaves the database as it was.
                        if (TerminationSignals::requested())
                            throw ZelmarError(QStringLiteral("Interrompido: a loja de exemplo não foi gravada."));
                        // The carriage return rewrites one line in place, which makes sense only
                        // on a terminal; redirected error output gets no progress.
                        if (terminal)
                            run.err << "\rMovimentos: " << done << " de " << total << Qt::flush;
                    });
                    // Ends the progress line, which has no newline of its own, before the summary.
                    if (terminal && size.ledgerRows > 0)
                        run.err << Qt::endl;
                    // Milliseconds are shown as seconds with one decimal: 2345 ms prints as 2.3 s.
                    run.out << "Loja de exemplo gravada em " << database << ": " << size.products << " produtos, "
                            << size.ledgerRows << " movimentos, em "
                            << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s" << Qt::endl;
                    return 0;
                });
            }};
}

} // namespace zelmar
