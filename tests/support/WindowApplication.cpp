/*
 * Makes the test application the program's own Application, for window tests.
 */
#include "support/TestMain.h"

#include "ui/Application.h"

namespace zelmar::test {

std::unique_ptr<QCoreApplication> makeTestApplication(int& argc, char** argv)
{
    return std::make_unique<Application>(argc, argv);
}

} // namespace zelmar::test
