#pragma once

#include "reports/ExitReportForm.h"
#include "ui/Window.h"

namespace zelmar {

struct AppContext;

// Exits by cost centre: each product's exits to the chosen cost centre (or to all) over a period.
class TFormBalCen : public Window {
    Q_OBJECT
public:
    explicit TFormBalCen(AppContext& context, QWidget* parent = nullptr);

private:
    void printClicked();

    AppContext& context_;
    reports::ExitReportForm form_;
};

} // namespace zelmar
