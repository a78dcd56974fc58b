#pragma once

#include "ui/Window.h"

class QLineEdit;

namespace zelmar {

struct AppContext;
class DateEdit;

// Records the opening quantity of the product named by the session's selected code: it sets the
// product's general stock and adds the opening ledger row, however the window is closed.
class TFormEstIni : public Window {
    Q_OBJECT
public:
    explicit TFormEstIni(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void BitBtn1Click();
    void FormClose();

    AppContext& context_;
    DateEdit* maskEdit1_;
    QLineEdit* edit1_;
    bool closed_ = false;
};

} // namespace zelmar
