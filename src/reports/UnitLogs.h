#pragma once

#include <QDialog>

class QPushButton;

namespace zelmar {

struct AppContext;

// The system log report: every log line, newest first, in the modal preview.
class TFormLogs : public QDialog {
    Q_OBJECT
public:
    explicit TFormLogs(AppContext& context, QWidget* parent = nullptr);

private:
    void BitBtn2Click();

    AppContext& context_;
    QPushButton* confirm_ = nullptr;
};

} // namespace zelmar
