#pragma once

#include "data/UnitLogon.h"

namespace zelmar {

class Dialogs;

// Start-up's questions through the dialogs seam: errors in the default error box, the failure window for an
// unreachable server, the first-start window for an installation without a database.
class StartupPrompts : public ConnectionPrompts {
public:
    explicit StartupPrompts(Dialogs& dialogs) : dialogs_(dialogs) {}

    void error(const QString& text) override;
    bool connectLocally(const QString& serverAddress) override;
    FirstStart firstStart(const Settings& settings, const QString& databasePath) override;

private:
    Dialogs& dialogs_;
};

} // namespace zelmar
