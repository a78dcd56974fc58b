#pragma once

#include "data/UnitLogon.h"

namespace zelmar {

class Dialogs;

// Start-up's questions through the dialogs seam: errors in the default error box, the failure window for an
// unreachable server.
class StartupPrompts : public ConnectionPrompts {
public:
    explicit StartupPrompts(Dialogs& dialogs) : dialogs_(dialogs) {}

    void error(const QString& text) override;
    bool connectLocally(const QString& serverAddress) override;

private:
    Dialogs& dialogs_;
};

} // namespace zelmar
