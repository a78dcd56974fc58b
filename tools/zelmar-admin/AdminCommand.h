#pragma once

// The installation tool's commands: each lives in its own file and has one line in main.cpp's table.

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

namespace zelmar {

class Connection;
class Settings;

namespace admin {

struct AdminCommand {
    QString name;
    QString usage; // the lines the tool prints for it, without the leading "zelmar-admin "
    std::function<int(QStringList args, const Settings& settings)> run;
};

AdminCommand createCommand();
AdminCommand pathCommand();
AdminCommand sampleCommand();
AdminCommand companyCommand();

QTextStream& out();
QTextStream& err();

// Takes "--name VALUE" out of the arguments; nothing when it is not there. Throws when the value is missing.
std::optional<QString> takeOption(QStringList& args, const QString& name);
// Takes "--name" out of the arguments; whether it was there.
bool takeFlag(QStringList& args, const QString& name);
// "--name N" as a whole number from `least` up; nothing when it is not there. Throws on anything else.
std::optional<int> takeCount(QStringList& args, const QString& name, int least);

// The database the installation works on, as the application reaches it: the server address the address
// provider and the set-up window give, before the installation's path.
QString installationDatabaseName(const Settings& settings);
// Connects as the installation's database user, to the database named (or the installation's).
void openAsInstallation(Connection& connection, const Settings& settings, const QString& databaseName);

} // namespace admin
} // namespace zelmar
