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
    void BitBtn1Click();

    const Settings& settings_;
    Dialogs& dialogs_;
    QLineEdit* edit1_;
    bool endApplication_ = false;
};

} // namespace zelmar
