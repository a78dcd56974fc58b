#pragma once

#include "ui/Window.h"

#include <QString>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zelmar {

struct AppContext;
class DateEdit;
struct MovementInputs;

// The stock movement window: one entry or exit of a product, or of a whole kit.
// Posts one movement of one product, or of every component of a kit ("/" + kit code): the ledger rows through
// the posting service, a log line for each posted row, and on entries the supplier link. A kit is posted whole,
// its log lines with it, or not at all. A movement the database refuses is said and logged nowhere; what was
// typed stays for another confirmation.
class TFormMovEst2 : public Window {
    Q_OBJECT
public:
    explicit TFormMovEst2(AppContext& context, QWidget* parent = nullptr);

private:
    void productBoxFocused();
    bool productCodeLeft(); // true when the code names a product or a kit
    void directionLeft();
    void quantityEnterPressed();
    void supplierLeft();
    // "Fornecedor não Localizado": the product's usual supplier is put back and the box gets the focus.
    void refuseSupplier();
    void costCentreLeft();
    void clientLeft();
    void productSearchClicked();
    void supplierSearchClicked();
    void clientSearchClicked();
    void confirmClicked();
    void discardClicked();
    void severalEntriesClicked();
    void severalExitsClicked();

    void confirmProduct(const MovementInputs& inputs);
    void confirmKit(const MovementInputs& inputs);
    // Reads the boxes for a confirmation; nullopt, after saying why, when the date, the quantity, the cost or the
    // supplier cannot be stored as typed.
    std::optional<MovementInputs> readInputs(const QString& code);
    void readyForNext();
    void showSupplierBox(bool shown);
    void showCostCentre(bool shown);

    AppContext& context_;
    QLineEdit* productCodeBox_ = nullptr;        // Edit1
    QToolButton* productSearchButton_ = nullptr; // SpeedButton1
    QLabel* productNameLabel_ = nullptr;         // Label2
    DateEdit* dateBox_ = nullptr;                // MaskEdit1
    QLineEdit* historyBox_ = nullptr;            // Edit2
    QLineEdit* directionBox_ = nullptr;          // MaskEdit2: 0 exit, 1 entry
    QLabel* directionLabel_ = nullptr;           // Label11
    QLineEdit* quantityBox_ = nullptr;           // Edit3
    QLineEdit* costBox_ = nullptr;               // Edit4
    QLabel* balanceLabel_ = nullptr;             // Label13
    QLabel* locationLabel_ = nullptr;            // Label5
    QLineEdit* supplierBox_ = nullptr;           // Edit6
    QLabel* supplierBoxLabel_ = nullptr;
    QToolButton* supplierSearchButton_ = nullptr; // SpeedButton2
    QComboBox* linkedSuppliersCombo_ = nullptr;   // ComboBox2
    QLineEdit* costCentreBox_ = nullptr;          // Edit7
    QLabel* costCentreBoxLabel_ = nullptr;
    QComboBox* costCentrePicker_ = nullptr;     // ComboBox1
    QLabel* costCentreNameLabel_ = nullptr;     // Label16
    QLineEdit* clientBox_ = nullptr;            // Edit5
    QToolButton* clientSearchButton_ = nullptr; // SpeedButton3
    QLabel* clientNameLabel_ = nullptr;         // Label15
    QPushButton* confirmButton_ = nullptr;      // BitBtn1
    QPushButton* returnButton_ = nullptr;       // BitBtn2

    int productSupplier_ = 0; // the product's usual supplier, put back for an unknown one
};

} // namespace zelmar
