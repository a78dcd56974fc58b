#pragma once

#include "ui/Window.h"

class QLineEdit;

namespace zelmar {

class Dialogs;
class Settings;

// Stores the server address for the next start.
class TFormSetupRede : public Window {
    Q_OBJECT
public:
    TFormSetupRede(const Settings& settings, Dialogs& dialogs, QWidget* parent = nullptr);
    // After a confirmed address the application must end; the opener does that.
    bool endApplication() const { return endApplication_; }

private:
    void confirmClicked();

    const Settings& settings_;
    Dialogs& dialogs_;
    QLineEdit* addressBox_; // Edit1
    bool endApplication_ = false;
};

} // namespace zelmar
