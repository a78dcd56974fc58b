#pragma once

#include "ui/Window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zelmar {

struct AppContext;
class Dataset;

// The operator login that starts every run. Accepted once an operator logged in; rejected when left
// with "Sair do Sistema" or after too many refusals.
class TFormProtecao : public Window {
    Q_OBJECT
public:
    explicit TFormProtecao(AppContext& context, QWidget* parent = nullptr);

private:
    void loadOperators();
    void confirmClicked();
    void firstAccessHelpClicked();

    AppContext& context_;
    Dataset* tabSenha_;
    int refusals_ = 0;

    QComboBox* operatorCombo_; // ComboBox1
    QLineEdit* passwordBox_;   // Edit1
    QLabel* passwordLabel_;
    QPushButton* confirmButton_;         // BitBtn1
    QToolButton* firstAccessHelpButton_; // SpeedButton1
};

} // namespace zelmar
