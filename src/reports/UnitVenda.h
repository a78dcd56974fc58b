#pragma once

#include "reports/ListReportForm.h"
#include "ui/Window.h"

namespace zelmar {

struct AppContext;

// The sale price table of one group or of all; closes after its report.
class TFormVenda : public Window {
    Q_OBJECT
public:
    explicit TFormVenda(AppContext& context, QWidget* parent = nullptr);

private:
    void printClicked();

    AppContext& context_;
    reports::ListReportForm form_;
};

} // namespace zelmar
