#pragma once

#include "support/ScriptedDialogs.h"
#include "support/TestShop.h"
#include "ui/AppContext.h"

namespace zelmar::test {

// Everything a window needs: a connected test database, scripted dialogs and the session.
class TestApp : public TestShop {
public:
    TestApp();
    ~TestApp();

    ScriptedDialogs dialogs;
    AppContext context;
};

} // namespace zelmar::test
