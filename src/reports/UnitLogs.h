#pragma once

#include "ui/Window.h"

class QPushButton;

namespace zelmar {

struct AppContext;

// The system log report: every log line, newest first, in the modal preview.
class TFormLogs : public Window {
    Q_OBJECT
public:
    explicit TFormLogs(AppContext& context, QWidget* parent = nullptr);

private:
    void confirmClicked();

    AppContext& context_;
    QPushButton* confirm_ = nullptr;
};

} // namespace zelmar
