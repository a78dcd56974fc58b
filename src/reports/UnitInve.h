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

// The inventory: rebuilds every product's stock counter from the ledger as of the inventory date, then
// previews the products that have stock, valued on the chosen basis; the window closes after the preview.
class TFormInve : public Window {
    Q_OBJECT
public:
    explicit TFormInve(AppContext& context, QWidget* parent = nullptr);

private:
    void BitBtn2Click();

    AppContext& context_;
    DateEdit* maskEdit2_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    RadioGroup* radioGroup1_ = nullptr; // value basis
    QProgressBar* progressBar1_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
    reports::PreparationProgress* progress_ = nullptr;
};

} // namespace zelmar
