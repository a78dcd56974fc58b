// Installation tool: creates the database the application works on and looks after it.
#include "AdminCommand.h"

#include "core/Settings.h"
#include "core/ZelmarError.h"

#include <QCoreApplication>

using namespace zelmar;
using namespace zelmar::admin;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // One line per command; each lives in its own file.
    const AdminCommand commands[] = {
        createCommand(),
        pathCommand(),
        sampleCommand(),
        companyCommand(),
    };
    QStringList args = app.arguments().mid(1);
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
    const Settings settings;
    for (const AdminCommand& command : commands) {
        if (command.name != name)
            continue;
        try {
            return command.run(args, settings);
        } catch (const ZelmarError& e) {
            err() << e.text() << Qt::endl;
            return 1;
        }
    }
    err() << "uso:";
    for (const AdminCommand& command : commands)
        err() << "\n  zelmar-admin " << command.usage;
    err() << Qt::endl;
    return 2;
}
