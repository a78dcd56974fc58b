#include "support/TestMain.h"

#include "core/PasswordHash.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zelmar::test {

void prepareTestApplication()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setPasswordHashCost(PasswordHashCost::Minimal);
    // The user's settings (the last save folder) of each test process, apart from the real user's and from
    // the other test processes.
    static QTemporaryDir userConfig;
    qputenv("XDG_CONFIG_HOME", userConfig.path().toLocal8Bit());
    // and a documents folder of their own.
    QDir(userConfig.path()).mkdir(QStringLiteral("Documentos"));
    QFile userDirs(userConfig.filePath(QStringLiteral("user-dirs.dirs")));
    if (userDirs.open(QIODevice::WriteOnly))
        userDirs.write("XDG_DOCUMENTS_DIR=\"" + userConfig.filePath(QStringLiteral("Documentos")).toLocal8Bit() + "\"\n");
}

} // namespace zelmar::test
