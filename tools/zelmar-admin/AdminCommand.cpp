#include "AdminCommand.h"

#include "core/AddressProvider.h"
#include "core/ServerAddress.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"

namespace zelmar::admin {

QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

std::optional<QString> takeOption(QStringList& args, const QString& name)
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return std::nullopt;
    if (at + 1 >= args.size())
        throw ZelmarError(QStringLiteral("%1 precisa de um valor").arg(name));
    const QString value = args[at + 1];
    args.remove(at, 2);
    return value;
}

bool takeFlag(QStringList& args, const QString& name) { return args.removeAll(name) > 0; }

std::optional<int> takeCount(QStringList& args, const QString& name, int least)
{
    const std::optional<QString> text = takeOption(args, name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->toInt(&ok);
    if (!ok || value < least)
        throw ZelmarError(QStringLiteral("%1 precisa de um número inteiro a partir de %2, não \"%3\"")
                              .arg(name).arg(least).arg(*text));
    return value;
}

QString installationDatabaseName(const Settings& settings)
{
    const ResolvedAddress resolved =
        resolveServerAddress(addressProviderValue(settings), settings.filePath(QStringLiteral("SetupRede.Ini")));
    return databaseNameFor(resolved.serverAddress, settings.databasePath());
}

void openAsInstallation(Connection& connection, const Settings& settings, const QString& databaseName)
{
    connection.setDatabaseName(databaseName);
    connection.setUserName(settings.databaseUser());
    connection.setPassword(settings.databasePassword());
    connection.open();
}

} // namespace zelmar::admin
