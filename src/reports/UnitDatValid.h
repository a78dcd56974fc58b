#pragma once

#include "reports/ListReportForm.h"
#include "ui/Window.h"

namespace zelmar {

struct AppContext;

// The expired-validity list: rewrites the stock counter of the expired products from their ledger, then lists
// those with stock; closes after its report.
class TFormDatValid : public Window {
    Q_OBJECT
public:
    explicit TFormDatValid(AppContext& context, QWidget* parent = nullptr);

private:
    void printClicked();

    AppContext& context_;
    reports::ListReportForm form_;
};

} // namespace zelmar
