#pragma once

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
    void loadCheckBoxes();
    void BitBtn2Click(); // &Excluir
    void BitBtn3Click(); // &Novo
    void BitBtn4Click(); // &Confirmar

    AppContext& context_;
    Dataset& tabSenha_;
    QLineEdit* dbEdit1_;
    QLineEdit* dbEdit2_;
    PasswordBinding* password_;
    std::array<QCheckBox*, 7> checkBoxes_{};
};

} // namespace zelmar
