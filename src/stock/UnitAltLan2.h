#pragma once

#include "ui/Window.h"

#include <QList>

class QLabel;
class QLineEdit;

namespace zelmar {

class DatasetGridView;
class DateEdit;
struct AppContext;
class Dataset;

// The ledger rows of one product, to alter or delete them one by one.
// The ledger rows of one product: a row's date, history, quantities and cost centre are altered or the row
// is deleted, without touching the product's counters. The new ledger balance is shown after each change.
class TFormAltLan2 : public Window {
    Q_OBJECT
public:
    TFormAltLan2(AppContext& context, Dataset& qFic, const QString& productCode, QWidget* parent = nullptr);

private:
    void alterClicked();
    void confirmClicked();
    void deleteClicked();
    // Back to browsing: a pending change of the row is dropped and the boxes are off.
    void stopAltering();
    void setBoxesEnabled(bool enabled);
    void showBalance();

    AppContext& context_;
    Dataset& qFic_;
    QString productCode_;
    QList<QLineEdit*> boxes_;
    DateEdit* dateBox_ = nullptr;         // DBEdit2
    QLineEdit* entryBox_ = nullptr;       // DBEdit4
    QLineEdit* exitBox_ = nullptr;        // DBEdit5
    DatasetGridView* rowsGrid_ = nullptr; // DBGrid1
    QLabel* balanceLabel_ = nullptr;      // LabelSaldo
    // The row's quantities when its alteration began (0 when not altering).
    double rememberedEntry_ = 0;
    double rememberedExit_ = 0;
};

} // namespace zelmar
