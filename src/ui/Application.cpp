/*
 * Passes every event through a catch, so an exception from a handler becomes a reported message.
 * Notices without a sink fall back to reportError(), and errors without a sink go to the log, so
 * both work before the sinks are set.
 */
#include "ui/Application.h"

#include "core/ZelmarError.h"
#include "ui/FocusMarkStyle.h"

#include <QDebug>

namespace zelmar {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { markFocusedButtons(); }

// The class has no Q_OBJECT, so the cast is a dynamic_cast; it gives null when the running
// application is of another type or there is none.
Application* Application::instance() { return dynamic_cast<Application*>(QCoreApplication::instance()); }

void Application::tellNotice(QWidget* box, const QString& message)
{
    if (noticeSink_)
        noticeSink_(box, message);
    else
        reportError(message);
}

void Application::reportError(const QString& message)
{
    if (errorSink_)
        errorSink_(message);
    else
        qWarning().noquote() << message;
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ZelmarError& e) {
        reportError(e.text());
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    }
    // After an exception the event counts as not handled. Exceptions of types not caught above
    // still leave notify().
    return false;
}

} // namespace zelmar
