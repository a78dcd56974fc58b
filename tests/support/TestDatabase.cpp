/*
 * Joins a test's scripted dialogs to the application object, when there is one, so that its errors
 * and notices are recorded. The sinks capture this TestApp, so the destructor must remove them.
 */
#include "support/TestDatabase.h"

#include "ui/Application.h"

namespace zelmar::test {

TestApp::TestApp() : context{settings, dialogs, logon, tables, Session{}}
{
    if (auto* app = Application::instance()) {
        app->setErrorSink([this](const QString& text) { dialogs.error(nullptr, text); });
        app->setNoticeSink([this](QWidget* box, const QString& text) { dialogs.notice(box, text); });
    }
}

TestApp::~TestApp()
{
    if (auto* app = Application::instance()) {
        app->setErrorSink(nullptr);
        app->setNoticeSink(nullptr);
    }
}

} // namespace zelmar::test
