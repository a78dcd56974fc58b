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
    void BitBtn1Click();

    AppContext& context_;
    DateEdit* maskEdit2_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    RadioGroup* radioGroup3_ = nullptr; // value basis
    RadioGroup* radioGroup4_ = nullptr; // Todos / Positivo / Negativo
    RadioGroup* radioGroup1_ = nullptr; // output
    QProgressBar* progressBar1_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    reports::PreparationProgress* progress_ = nullptr;
};

} // namespace zelmar
