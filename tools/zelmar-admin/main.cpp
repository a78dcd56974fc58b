// Installation tool: creates, backs up and restores the database the application works on.
#include "AdminCommand.h"
#include "core/Settings.h"

#include <QCoreApplication>

#include <algorithm>

#include <vector>

namespace {

const std::vector<zelmar::AdminCommand>& commands()
{
    static const std::vector<zelmar::AdminCommand> table{
        zelmar::createCommand(),
        zelmar::pathCommand(),
        zelmar::backupCommand(),
        zelmar::restoreCommand(),
        zelmar::verifyCommand(),
        zelmar::importCommand(),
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList options;
    for (const QString& arg : args)
        if (arg.startsWith(QLatin1String("--")))
            options << arg;
    for (const QString& option : options)
        args.removeOne(option);
    const QString name = args.value(0);
    args = args.mid(1);
    for (const zelmar::AdminCommand& command : commands()) {
        if (command.name != name)
            continue;
        const bool optionsTaken = std::all_of(options.cbegin(), options.cend(),
                                              [&](const QString& option) { return command.options.contains(option); });
        if (args.size() < command.minArgs || args.size() > command.maxArgs || !optionsTaken)
            return showUsage(err);
        const zelmar::Settings settings;
        return command.run({args, options, settings, out, err});
    }
    return showUsage(err);
}
