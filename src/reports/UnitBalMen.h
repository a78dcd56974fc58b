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

// The monthly balance: each product's balance before the period, its entries and exits in it and its value
// after, grouped by product group; printed or previewed.
class TFormBalMen : public Window {
    Q_OBJECT
public:
    explicit TFormBalMen(AppContext& context, QWidget* parent = nullptr);

private:
    void printClicked();

    AppContext& context_;
    DateEdit* startDateBox_ = nullptr;        // MaskEdit1
    DateEdit* endDateBox_ = nullptr;          // MaskEdit2
    QComboBox* groupCombo_ = nullptr;         // ComboBox1
    RadioGroup* outputChoice_ = nullptr;      // RadioGroup1
    RadioGroup* valueBasisChoice_ = nullptr;  // RadioGroup4
    RadioGroup* stockFilterChoice_ = nullptr; // RadioGroup3, Todos / Positivo
    QProgressBar* progressBar_ = nullptr;     // ProgressBar1
    QPushButton* printButton_ = nullptr;      // BitBtn2
    reports::PreparationProgress* progress_ = nullptr;
};

} // namespace zelmar
