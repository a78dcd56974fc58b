#pragma once

#include "ui/Window.h"

class QComboBox;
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
    void FormCreate();
    void BitBtn1Click();
    void SpeedButton1Click();

    AppContext& context_;
    Dataset* tabSenha_;
    int refusals_ = 0;

    QComboBox* comboBox1_;
    QLineEdit* edit1_;
    QPushButton* bitBtn1_;
    QToolButton* speedButton1_;
};

} // namespace zelmar
