#pragma once

#include "ledger/PriceUpdate.h"
#include "ui/Window.h"

class QComboBox;
class QLineEdit;

namespace zelmar {

struct AppContext;

// The price update window: sale prices or costs changed by a percentage.
// Raises or lowers by a percentage the sale prices or the costs of every product, or of one group's.
class TFormAtuPreco : public Window {
    Q_OBJECT
public:
    explicit TFormAtuPreco(AppContext& context, QWidget* parent = nullptr);

private:
    void updateSalesClicked();
    void updateCostsClicked();
    void update(QLineEdit* percentBox, PriceColumn column, const QString& updated);

    AppContext& context_;
    QComboBox* groupCombo_ = nullptr;     // ComboBox1
    QLineEdit* salePercentBox_ = nullptr; // Edit1
    QLineEdit* costPercentBox_ = nullptr; // Edit2
};

} // namespace zelmar
