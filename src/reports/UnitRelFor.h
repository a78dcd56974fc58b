#pragma once

#include "reports/ListReportForm.h"
#include "ui/Window.h"

namespace zelmar {

struct AppContext;

// The supplier address list, by code or by name; closes after its report.
class TFormRelFor : public Window {
    Q_OBJECT
public:
    explicit TFormRelFor(AppContext& context, QWidget* parent = nullptr);

private:
    void printClicked();

    AppContext& context_;
    reports::ListReportForm form_;
};

} // namespace zelmar
