#pragma once

#include "ui/Window.h"

class QLineEdit;

namespace zelmar {

struct AppContext;
class Dataset;

// Asks another operator's name and password for a restricted command; reports who confirmed through the
// session's authorised rights and master flag, which the opener cleared and tests.
class TFormAcessos : public Window {
    Q_OBJECT
public:
    explicit TFormAcessos(AppContext& context, QWidget* parent = nullptr);

private:
    void BitBtn1Click();

    AppContext& context_;
    Dataset* tabSenha_;
    QLineEdit* edit1_;
    QLineEdit* edit2_;
};

} // namespace zelmar
