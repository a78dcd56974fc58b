#pragma once

#include "reports/ListReportForm.h"
#include "ui/Window.h"

namespace zelmar {

struct AppContext;

// The count sheet: each product's balance today, with a line for the counted quantity; closes after its report.
class TFormContar : public Window {
    Q_OBJECT
public:
    explicit TFormContar(AppContext& context, QWidget* parent = nullptr);

private:
    void printClicked();

    AppContext& context_;
    reports::ListReportForm form_;
};

} // namespace zelmar
