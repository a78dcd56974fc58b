#pragma once

#include "ui/Window.h"

class QLineEdit;

namespace zelmar {

struct AppContext;
class Dataset;

// The ledger correction window: a product and a master operator's password before its ledger rows.
// Asks for a product and for a master operator's name and password, then opens the list of the product's
// ledger rows to correct or delete them.
class TFormAltLan : public Window {
    Q_OBJECT
public:
    explicit TFormAltLan(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void productBoxFocused();
    void productCodeLeft();
    void locateClicked();
    void confirmClicked();

    AppContext& context_;
    Dataset* qFic_;
    Dataset* tabSenha_;
    QLineEdit* productCodeBox_ = nullptr;    // Edit1
    QLineEdit* productNameBox_ = nullptr;    // Edit2
    QLineEdit* masterNameBox_ = nullptr;     // Edit3
    QLineEdit* masterPasswordBox_ = nullptr; // Edit4
};

} // namespace zelmar
