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
    void confirmClicked();

    AppContext& context_;
    Dataset* tabSenha_;
    QLineEdit* nameBox_;     // Edit1
    QLineEdit* passwordBox_; // Edit2
};

} // namespace zelmar
