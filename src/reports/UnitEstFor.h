#pragma once

#include "reports/ExitReportForm.h"
#include "ui/Window.h"

namespace zelmar {

struct AppContext;

// Entries and exits of the products linked to the chosen supplier over a period; closes after its preview.
class TFormEstFor : public Window {
    Q_OBJECT
public:
    explicit TFormEstFor(AppContext& context, QWidget* parent = nullptr);

private:
    void printClicked();

    AppContext& context_;
    reports::ExitReportForm form_;
};

} // namespace zelmar
