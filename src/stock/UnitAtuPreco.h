#pragma once

#include "ledger/PriceUpdate.h"
#include "ui/Window.h"

class QComboBox;
class QLineEdit;

namespace zelmar {

struct AppContext;

// Raises or lowers by a percentage the sale prices or the costs of every product, or of one group's.
class TFormAtuPreco : public Window {
    Q_OBJECT
public:
    explicit TFormAtuPreco(AppContext& context, QWidget* parent = nullptr);

private:
    void BitBtn1Click();
    void BitBtn3Click();
    void update(QLineEdit* percentBox, PriceColumn column, const QString& updated);

    AppContext& context_;
    QComboBox* comboBox1_;
    QLineEdit* edit1_;
    QLineEdit* edit2_;
};

} // namespace zelmar
