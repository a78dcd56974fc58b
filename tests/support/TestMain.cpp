#include "support/TestMain.h"

namespace zelmar::test {

void prepareTestApplication()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

} // namespace zelmar::test
