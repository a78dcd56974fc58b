/*
 * Serves the installation's settings from zelmar.ini, with a default for each key that is missing.
 * The named accessors go through value(), which opens the file anew on each call, so nothing is
 * cached and a later read sees what store() wrote. The folder chosen at construction is the only
 * state; the ini path and the default database path are both derived from it.
 */
#include "core/Settings.h"

#include "core/ZelmarError.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace zelmar {

namespace {
const QLatin1StringView kDefaultDatabasePassword = QLatin1StringView("quillbarn");
const QLatin1StringView kDefaultOperatorPassword = QLatin1StringView("5273");
const QLatin1StringView kDatabaseFileName = QLatin1StringView("ZELFBTESS12.FDB");
const char* const kCalculators[] = {"gnome-calculator", "mate-calc", "galculator", "kcalc", "xcalc"};
} // namespace

QString Settings::defaultInstallationFolder()
{
    // The environment variable wins over the platform's default folder; set but empty, it counts
    // as not set.
    const QString fromEnvironment = qEnvironmentVariable("ZELMAR_HOME");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
#ifdef Q_OS_WIN
    return QStringLiteral("c:/tessina/Zelmar");
#else
    return QDir::homePath() + QStringLiteral("/.local/share/tessina/zelmar");
#endif
}

Settings::Settings() : Settings(defaultInstallationFolder()) {}

// cleanPath drops a trailing slash and redundant parts, so filePath can join with a single "/".
Settings::Settings(const QString& installationFolder) : folder_(QDir::cleanPath(installationFolder)) {}

QString Settings::filePath(const QString& fileName) const { return folder_ + QLatin1Char('/') + fileName; }

QString Settings::value(const QString& key, const QString& fallback) const
{
    QSettings ini(filePath(QStringLiteral("zelmar.ini")), QSettings::IniFormat);
    // The fallback applies only when the key is absent; a key present with an empty value gives
    // empty text.
    return ini.value(key, fallback).toString();
}

QString Settings::databaseUser() const { return value(QStringLiteral("database/user"), QStringLiteral("SYSDBA")); }

// Works in a fixed order: folder, owner-only file, values, then permissions again. Keys not passed
// in keep their values, because QSettings merges the changes into the existing file.
void Settings::store(const std::vector<std::pair<QString, QString>>& values) const
{
    const QString path = filePath(QStringLiteral("zelmar.ini"));
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // The result is not checked here: if the folder cannot be made, opening the file below fails
    // and throws.
    QDir().mkpath(folder_);
    // Made owner-only before anything is written, so a password is never readable by others, not even briefly.
    QFile file(path);
    if (!file.exists() && !file.open(QIODevice::WriteOnly, ownerOnly))
        throw ZelmarError(QStringLiteral("Não foi possível criar %1: %2").arg(path, file.errorString()));
    file.close();
    // Opening with permissions affects only a newly created file; this call also narrows one that
    // already existed with wider access.
    if (!file.setPermissions(ownerOnly))
        throw ZelmarError(QStringLiteral("Não foi possível proteger %1: %2").arg(path, file.errorString()));
    QSettings ini(path, QSettings::IniFormat);
    for (const auto& [key, text] : values)
        ini.setValue(key, text);
    // setValue only changes memory, so the write is forced here; otherwise status() could not yet
    // report a failure to write.
    ini.sync();
    if (ini.status() != QSettings::NoError)
        throw ZelmarError(QStringLiteral("Não foi possível gravar %1").arg(path));
    // Syncing may put a new file in place of the old one, so the permissions are set once more.
    if (!QFile::setPermissions(path, ownerOnly))
        throw ZelmarError(QStringLiteral("Não foi possível proteger %1").arg(path));
}

QString Settings::databasePassword() const { return value(QStringLiteral("database/password"), kDefaultDatabasePassword); }

QString Settings::defaultOperatorPassword() const
{
    return value(QStringLiteral("login/defaultPassword"), kDefaultOperatorPassword);
}

QString Settings::databasePath() const
{
    // Without a configured path, the database is looked for in the installation folder, so moving
    // that folder moves the default too.
    return value(QStringLiteral("database/path"), filePath(kDatabaseFileName));
}

QString Settings::calculatorCommand() const
{
    // A configured command is returned as written, without checking that it exists; only the
    // built-in candidates are searched for.
    const QString configured = value(QStringLiteral("tools/calculator"), QString());
    if (!configured.isEmpty())
        return configured;
    // The order of the list is the order of preference: the first program found on the PATH wins,
    // and its full path is returned.
    for (const char* candidate : kCalculators) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(candidate));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString Settings::addressProviderLibrary() const { return value(QStringLiteral("network/providerLibrary"), QString()); }

// Empty when not configured; resolveServerAddress returns so short a value at once, without
// touching the address file.
QString Settings::addressProviderValue() const { return value(QStringLiteral("network/provider"), QString()); }

QString Settings::companyName() const { return value(QStringLiteral("company/name"), QStringLiteral("MINHA EMPRESA")); }
QString Settings::companyAddress() const { return value(QStringLiteral("company/address"), QString()); }
QString Settings::companyCity() const { return value(QStringLiteral("company/city"), QString()); }
QString Settings::companyState() const { return value(QStringLiteral("company/state"), QString()); }

} // namespace zelmar
