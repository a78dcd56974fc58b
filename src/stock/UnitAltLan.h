#pragma once

#include "ui/Window.h"

class QLineEdit;

namespace zelmar {

struct AppContext;
class Dataset;

// Asks for a product and for a master operator's name and password, then opens the list of the product's
// ledger rows to correct or delete them.
class TFormAltLan : public Window {
    Q_OBJECT
public:
    explicit TFormAltLan(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void Edit1Enter();
    void Edit1Exit();
    void BitBtn1Click();
    void BitBtn2Click();
    bool masterGiven() const;

    AppContext& context_;
    Dataset* qFic_;
    Dataset* tabSenha_;
    QLineEdit* edit1_;
    QLineEdit* edit2_;
    QLineEdit* edit3_;
    QLineEdit* edit4_;
};

} // namespace zelmar
