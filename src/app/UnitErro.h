#pragma once

#include "ui/Window.h"

namespace zelmar {

// Shown when the server named by the address cannot be reached: abort, or try the local database.
class TFormErro : public Window {
    Q_OBJECT
public:
    explicit TFormErro(const QString& serverAddress, QWidget* parent = nullptr);
    bool aborted() const { return aborted_; }

private:
    void abortClicked();
    void connectClicked();

    bool aborted_ = false;
};

} // namespace zelmar
