#pragma once

#include "reports/definitions/LedgerListingRows.h"
#include "ui/Window.h"

class QLineEdit;
class QPushButton;

namespace zelmar {

struct AppContext;
class DateEdit;

namespace reports {
class PreparationProgress;
}

// The entry and exit listings share their window: an invoice number ("0" for all) and a period; the listing
// previews and the window closes.
class LedgerListingWindow : public Window {
    Q_OBJECT
public:
    struct Texts {
        QString objectName;
        QString caption;
        QString heading;
        QString periodLabel;
    };
    LedgerListingWindow(AppContext& context, reports::ListingSide side, const Texts& texts, QWidget* parent);

private:
    void printClicked();

    AppContext& context_;
    reports::ListingSide side_;
    QLineEdit* invoiceBox_ = nullptr;                  // Edit1, "0" for all
    DateEdit* startDateBox_ = nullptr;                 // MaskEdit1
    DateEdit* endDateBox_ = nullptr;                   // MaskEdit2
    QPushButton* printButton_ = nullptr;               // BitBtn2
    reports::PreparationProgress* progress_ = nullptr; // no bar: the window keeps its look
};

// The entry listing ("Listagem de Entrada no estoque"): stock entries over a period, of one invoice or all.
class TFormEntrada : public LedgerListingWindow {
    Q_OBJECT
public:
    explicit TFormEntrada(AppContext& context, QWidget* parent = nullptr);
};

// The exit listing ("Relatorio de Saida"): stock exits over a period, of one invoice or all.
class TFormRelSai : public LedgerListingWindow {
    Q_OBJECT
public:
    explicit TFormRelSai(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
