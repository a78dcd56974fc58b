#include "data/EmbeddedLock.h"

#include <QDir>
#include <QFile>

namespace zelmar {

namespace {
const char* const kLockVariable = "FIREBIRD_LOCK";
} // namespace

QString embeddedLockFolder()
{
    const QString fromEnvironment = qEnvironmentVariable(kLockVariable);
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);
    // From the home folder alone, so that a process started without a desktop session (cron, a terminal
    // opened with su) shares the folder with the application.
    return QDir::homePath() + QStringLiteral("/.cache/tessina/zelmar/firebird-lock");
}

void useEmbeddedLockFolder()
{
    static const bool once = [] {
        const QString folder = embeddedLockFolder();
        if (!QDir(folder).exists() && QDir().mkpath(folder))
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(kLockVariable, QFile::encodeName(folder));
        return true;
    }();
    (void)once;
}

bool isLockFolderFailure(const QString& message)
{
    return message.contains(embeddedLockFolder());
}

QString lockFolderFailureText()
{
    const QString folder = embeddedLockFolder();
    return QStringLiteral("O Firebird não conseguiu usar a pasta de travas %1, onde anota quem está usando cada base "
                          "de dados.\n"
                          "Ela precisa existir e pertencer ao usuário deste computador: apague-a (rm -r %1) ou "
                          "dê-a a este usuário (sudo chown -R $USER %1), e abra o programa de novo.")
        .arg(folder);
}

} // namespace zelmar
