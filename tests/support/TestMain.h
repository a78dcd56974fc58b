#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include <memory>

namespace zelmar::test {
// Brazilian number and date conventions, whatever the machine's locale.
void prepareTestApplication();
// The application object of a test process. Window tests get the window kit's, which turns handler errors
// into the default error box; the tests below the windows get a GUI application without Widgets. Each
// folder's tests link the one of their level (tests/CMakeLists.txt).
std::unique_ptr<QCoreApplication> makeTestApplication(int& argc, char** argv);
}

// Like QTEST_MAIN, with the application object of the test's level.
#define ZELMAR_TEST_MAIN(TestClass)                                             \
    int main(int argc, char** argv)                                             \
    {                                                                           \
        const auto app = zelmar::test::makeTestApplication(argc, argv);         \
        zelmar::test::prepareTestApplication();                                 \
        TestClass tc;                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                              \
        return QTest::qExec(&tc, argc, argv);                                   \
    }
