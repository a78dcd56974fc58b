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
    void Edit1Exit();
    void BitBtn1Click();
    void BitBtn2Click();
    int partyCode(QLineEdit* box) const; // a box that does not hold a whole number is set to "0" first

    AppContext& context_;
    QLineEdit* edit1_ = nullptr; // product code
    QLineEdit* edit2_ = nullptr; // its name
    QLineEdit* edit3_ = nullptr; // supplier
    QLineEdit* edit4_ = nullptr; // client
    DateEdit* maskEdit1_ = nullptr;
    DateEdit* maskEdit2_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
};

} // namespace zelmar
