#pragma once

#include "reports/ListReportForm.h"
#include "ui/Window.h"

namespace zelmar {

struct AppContext;

// The general product list of one group or of all, by code or by name; closes after its report.
class TFormListGeral : public Window {
    Q_OBJECT
public:
    explicit TFormListGeral(AppContext& context, QWidget* parent = nullptr);

private:
    void printClicked();

    AppContext& context_;
    reports::ListReportForm form_;
};

} // namespace zelmar
