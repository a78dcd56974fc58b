#pragma once

#include "data/OperatorRights.h"
#include "ui/Window.h"

#include <array>

class QCheckBox;
class QLineEdit;

namespace zelmar {

struct AppContext;
class Dataset;
class PasswordBinding;

// Operator maintenance on the shared operators dataset: names, passwords, master flag and rights.
class TFormManSen : public Window {
    Q_OBJECT
public:
    explicit TFormManSen(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void showRowRights();
    void deleteClicked();  // &Excluir
    void newClicked();     // &Novo
    void confirmClicked(); // &Confirmar

    AppContext& context_;
    Dataset& tabSenha_;
    QLineEdit* nameBox_;     // DBEdit1
    QLineEdit* passwordBox_; // DBEdit2
    PasswordBinding* password_;
    std::array<QCheckBox*, kRightCount> rightBoxes_{};
};

} // namespace zelmar
