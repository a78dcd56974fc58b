#pragma once

#include "reports/ListReportForm.h"
#include "ui/Window.h"

namespace zelmar {

struct AppContext;

// The products below their minimum stock; closes after its report.
class TFormEstMin : public Window {
    Q_OBJECT
public:
    explicit TFormEstMin(AppContext& context, QWidget* parent = nullptr);

private:
    void printClicked();

    AppContext& context_;
    reports::ListReportForm form_;
};

} // namespace zelmar
