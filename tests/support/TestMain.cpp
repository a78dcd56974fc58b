#include "support/TestMain.h"

#include "core/PasswordHash.h"

namespace zelmar::test {

void prepareTestApplication()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setPasswordHashCost(PasswordHashCost::Minimal);
}

} // namespace zelmar::test
