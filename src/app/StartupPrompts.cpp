/*
 * Shows each start-up box or window without a parent, as the main window is not built yet, and
 * reads the operator's answer from the window object after exec returns.
 */
#include "app/StartupPrompts.h"

#include "app/UnitErro.h"
#include "app/UnitNovaBase.h"
#include "ui/Dialogs.h"

namespace zelmar {

void StartupPrompts::error(const QString& text)
{
    dialogs_.error(nullptr, text);
}

bool StartupPrompts::connectLocally(const QString& serverAddress)
{
    TFormErro failure(serverAddress);
    dialogs_.exec(failure);
    return !failure.aborted();
}

ConnectionPrompts::FirstStart StartupPrompts::firstStart(const Settings& settings, const QString& databasePath)
{
    TFormNovaBase window(settings, dialogs_, databasePath);
    dialogs_.exec(window);
    return window.outcome();
}

} // namespace zelmar
