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
    void BitBtn2Click();

    AppContext& context_;
    reports::ListingSide side_;
    QLineEdit* edit1_ = nullptr;
    DateEdit* maskEdit1_ = nullptr;
    DateEdit* maskEdit2_ = nullptr;
    QPushButton* bitBtn2_ = nullptr;
    reports::PreparationProgress* progress_ = nullptr; // no bar: the window keeps its look
};

// "Listagem de Entrada no estoque".
class TFormEntrada : public LedgerListingWindow {
    Q_OBJECT
public:
    explicit TFormEntrada(AppContext& context, QWidget* parent = nullptr);
};

// "Relatorio de Saida".
class TFormRelSai : public LedgerListingWindow {
    Q_OBJECT
public:
    explicit TFormRelSai(AppContext& context, QWidget* parent = nullptr);
};

} // namespace zelmar
