#include "app/StartupPrompts.h"

#include "app/UnitErro.h"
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

} // namespace zelmar
