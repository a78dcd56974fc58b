#include "support/TestMain.h"

#include "core/PasswordHash.h"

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
}

} // namespace zelmar::test
