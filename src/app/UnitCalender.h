#pragma once

#include "ui/Window.h"

class QCalendarWidget;
class QLabel;

namespace zelmar {

// The month calendar the F3 key opens above any window.
class TFormCalender : public Window {
    Q_OBJECT
public:
    explicit TFormCalender(QWidget* parent = nullptr);

private:
    void showTitle();

    QCalendarWidget* calendar_; // Calendar1
    QLabel* monthTitle_;        // Label1
};

} // namespace zelmar
