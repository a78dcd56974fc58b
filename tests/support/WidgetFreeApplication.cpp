/*
 * Makes the test application a QGuiApplication, which is enough without QWidget objects.
 */
#include "support/TestMain.h"

#include <QGuiApplication>

namespace zelmar::test {

std::unique_ptr<QCoreApplication> makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace zelmar::test
