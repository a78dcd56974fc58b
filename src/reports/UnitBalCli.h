#pragma once

#include "reports/ExitReportForm.h"
#include "ui/Window.h"

namespace zelmar {

struct AppContext;

// Exits by client: every ledger row of the chosen client over a period, by date.
class TFormBalCli : public Window {
    Q_OBJECT
public:
    explicit TFormBalCli(AppContext& context, QWidget* parent = nullptr);

private:
    void printClicked();

    AppContext& context_;
    reports::ExitReportForm form_;
};

} // namespace zelmar
