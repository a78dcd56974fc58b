#pragma once

#include "ui/Application.h"

#include <QLocale>
#include <QTest>

namespace zelmar::test {
// Brazilian number and date conventions, whatever the machine's locale.
void prepareTestApplication();
}

// Like QTEST_MAIN, but with the application object that turns handler errors into the default error box.
#define ZELMAR_TEST_MAIN(TestClass)                                     \
    int main(int argc, char** argv)                                     \
    {                                                                   \
        zelmar::Application app(argc, argv);                            \
        zelmar::test::prepareTestApplication();                         \
        TestClass tc;                                                   \
        QTEST_SET_MAIN_SOURCE_PATH                                      \
        return QTest::qExec(&tc, argc, argv);                           \
    }
