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
    void printClicked();

    AppContext& context_;
    DateEdit* inventoryDateBox_ = nullptr;   // MaskEdit2
    QComboBox* groupCombo_ = nullptr;        // ComboBox1
    RadioGroup* valueBasisChoice_ = nullptr; // RadioGroup1
    QProgressBar* progressBar_ = nullptr;    // ProgressBar1
    QPushButton* printButton_ = nullptr;     // BitBtn2
    reports::PreparationProgress* progress_ = nullptr;
};

} // namespace zelmar
