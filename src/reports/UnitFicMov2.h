#pragma once

#include "ui/Window.h"

class QLineEdit;
class QPushButton;

namespace zelmar {

struct AppContext;
class DateEdit;

// The movement card: every ledger row of one product in a period, optionally of one supplier or one client,
// with the period's totals, in the preview. The window stays open for the next card.
class TFormFicMov2 : public Window {
    Q_OBJECT
public:
    explicit TFormFicMov2(AppContext& context, QWidget* parent = nullptr);

private:
    void productCodeLeft();
    void productSearchClicked();
    void printClicked();
    int partyCode(QLineEdit* box) const; // a box that does not hold a whole number is set to "0" first

    AppContext& context_;
    QLineEdit* productCodeBox_ = nullptr; // Edit1
    QLineEdit* productNameBox_ = nullptr; // Edit2
    QLineEdit* supplierBox_ = nullptr;    // Edit3
    QLineEdit* clientBox_ = nullptr;      // Edit4
    DateEdit* startDateBox_ = nullptr;    // MaskEdit1
    DateEdit* endDateBox_ = nullptr;      // MaskEdit2
    QPushButton* printButton_ = nullptr;  // BitBtn2
};

} // namespace zelmar
