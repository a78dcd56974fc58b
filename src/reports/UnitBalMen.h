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
    void BitBtn2Click();

    AppContext& context_;
    DateEdit* maskEdit1_ = nullptr;
    DateEdit* maskEdit2_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    RadioGroup* radioGroup1_ = nullptr; // output
    RadioGroup* radioGroup4_ = nullptr; // value basis
    RadioGroup* radioGroup3_ = nullptr; // Todos / Positivo
    QProgressBar* progressBar1_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
    reports::PreparationProgress* progress_ = nullptr;
};

} // namespace zelmar
