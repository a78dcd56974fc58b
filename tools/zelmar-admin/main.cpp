// Installation tool: creates, fills, backs up and restores the database the application works on.
#include "AdminCommand.h"
#include "core/Settings.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

#include <vector>

namespace {

const std::vector<zelmar::AdminCommand>& commands()
{
    static const std::vector<zelmar::AdminCommand> table{
        zelmar::createCommand(),
        zelmar::joinCommand(),
        zelmar::pathCommand(),
        zelmar::backupCommand(),
        zelmar::restoreCommand(),
        zelmar::verifyCommand(),
        zelmar::importCommand(),
        zelmar::sampleCommand(),
        zelmar::companyCommand(),
    };
    return table;
}

int showUsage(QTextStream& err)
{
    err << "uso:\n";
    for (const zelmar::AdminCommand& command : commands()) {
        const QString lead = QStringLiteral("  zelmar-admin ") + command.synopsis.leftJustified(26);
        for (const QString& line : command.help)
            err << (&line == &command.help.first() ? lead : QString(lead.size(), u' ')) << line << '\n';
    }
    err.flush();
    return 2;
}

// Splits a command's arguments into positional ones, flags and option values; false when an option is not the
// command's or its value is missing.
bool splitArguments(const zelmar::AdminCommand& command, const QStringList& given, QStringList& args,
                    QStringList& options, QMap<QString, QString>& values)
{
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString& arg = given[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            args << arg;
            continue;
        }
        if (command.options.contains(arg)) {
            options << arg;
            continue;
        }
        const bool takesValue = std::any_of(command.options.cbegin(), command.options.cend(), [&](const QString& o) {
            return o.startsWith(arg + u' ');
        });
        if (!takesValue || i + 1 >= given.size())
            return false;
        values.insert(arg, given[++i]);
    }
    return args.size() >= command.minArgs && args.size() <= command.maxArgs;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList given = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto named = std::find_if(given.cbegin(), given.cend(),
                                    [](const QString& arg) { return !arg.startsWith(QLatin1String("--")); });
    if (named == given.cend())
        return showUsage(err);
    const QString name = *named;
    given.removeAt(named - given.cbegin());
    for (const zelmar::AdminCommand& command : commands()) {
        if (command.name != name)
            continue;
        QStringList args;
        QStringList options;
        QMap<QString, QString> values;
        if (!splitArguments(command, given, args, options, values))
            return showUsage(err);
        const zelmar::Settings settings;
        // The commands write into the installation folder (the database, zelmar.ini, backups); a new
        // installation has none until the first of them runs.
        QDir().mkpath(settings.installationFolder());
        return command.run({args, options, values, settings, out, err});
    }
    return showUsage(err);
}
