#pragma once

#include "ui/Window.h"

class QComboBox;
class QProgressBar;
class QPushButton;

namespace zelmar {

struct AppContext;
class DateEdit;
class RadioGroup;

namespace reports {
class PreparationProgress;
}

// The stock position: every product's ledger balance at a date, valued on the chosen basis, grouped by
// product group; printed or previewed. The inputs stay for the next run.
class TFormImpRap : public Window {
    Q_OBJECT
public:
    explicit TFormImpRap(AppContext& context, QWidget* parent = nullptr);

private:
    void printClicked();

    AppContext& context_;
    DateEdit* dateBox_ = nullptr;             // MaskEdit2
    QComboBox* groupCombo_ = nullptr;         // ComboBox1
    RadioGroup* valueBasisChoice_ = nullptr;  // RadioGroup3
    RadioGroup* stockFilterChoice_ = nullptr; // RadioGroup4, Todos / Positivo / Negativo
    RadioGroup* outputChoice_ = nullptr;      // RadioGroup1
    QProgressBar* progressBar_ = nullptr;     // ProgressBar1
    QPushButton* printButton_ = nullptr;      // BitBtn1
    reports::PreparationProgress* progress_ = nullptr;
};

} // namespace zelmar
