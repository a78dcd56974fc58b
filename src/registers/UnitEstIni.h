#pragma once

#include "ui/Window.h"

class QLineEdit;

namespace zelmar {

struct AppContext;
class DateEdit;

// Records the opening quantity of the product named by the session's selected code: it sets the
// product's general stock and adds the opening ledger row, however the window is closed. A posting the database
// refuses on confirm leaves the window open with what was typed; the close box always closes it.
class TFormEstIni : public Window {
    Q_OBJECT
public:
    explicit TFormEstIni(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

private:
    enum class Posting { Done, NotANumber, Refused };
    void confirmClicked();
    // Posts the quantity once; what went wrong was said.
    Posting postQuantity();

    AppContext& context_;
    DateEdit* dateBox_;      // MaskEdit1
    QLineEdit* quantityBox_; // Edit1
    bool posted_ = false;
};

} // namespace zelmar
