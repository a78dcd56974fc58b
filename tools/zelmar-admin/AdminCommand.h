#pragma once

#include "data/DatabaseRestore.h"
#include "data/FirebirdTool.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

namespace zelmar {

class Connection;
class Settings;

// What a command of the installation tool gets: its arguments after the command's name, the options given
// apart (flags such as "--replace", and the values of options such as "--products 300"), the installation's
// settings and the two output streams.
struct CommandRun {
    const QStringList& args;
    const QStringList& options;
    const QMap<QString, QString>& values;
    const Settings& settings;
    QTextStream& out;
    QTextStream& err;

    std::optional<QString> value(const QString& option) const;
    // An option's value as a whole number from `least` up; nothing when it is not given. Throws on anything else.
    std::optional<int> count(const QString& option, int least) const;
};

// One command of the installation tool: its name, its lines of the help and what it does. run returns the exit
// status; it is called only with between minArgs and maxArgs arguments and with no option it does not take.
// An option that takes a value is listed with it ("--products N").
struct AdminCommand {
    QString name;
    QString synopsis; // "backup [ARQUIVO]"
    QStringList help; // what it does, one line of the help each
    int minArgs = 0;
    int maxArgs = 0;
    QStringList options;
    std::function<int(const CommandRun&)> run;
};

// Runs work that throws ZelmarError: its text goes to err and the status is 1.
int reportingFailure(const CommandRun& run, const std::function<int()>& work);

// Connects as the installation's database user to `databaseName`.
void openAsInstallation(Connection& connection, const Settings& settings, const QString& databaseName);

// The password gbak and gfix get as SYSDBA for a database: the installation's for a local file, the server
// administrator's (ISC_PASSWORD, or asked without echo) for one on a server. A workstation's own user of the
// database may not back it up or restore it.
QString toolPassword(const CommandRun& run, const QString& databaseName);

// The restore that restore and import make: ARQUIVO [BANCO], the installation's database (on its server, when it
// names one) when BANCO is not given, and --replace.
RestoreRequest restoreRequestOf(const CommandRun& run);

// Shows gbak's progress lines on out, in the operator's words.
ProgressLine progressTo(QTextStream& out);

// The tool's commands, each in its own file.
AdminCommand createCommand();
AdminCommand pathCommand();
AdminCommand joinCommand();
AdminCommand backupCommand();
AdminCommand restoreCommand();
AdminCommand verifyCommand();
AdminCommand importCommand();
AdminCommand sampleCommand();
AdminCommand companyCommand();

} // namespace zelmar
