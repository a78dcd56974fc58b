#pragma once

#include "ui/Window.h"

#include <QList>

class QLineEdit;
class QPushButton;

namespace zelmar {

struct AppContext;

// Empties the registers the operator marks with "S", each after its own question and each in one
// transaction, then closes.
class TFormLimpa : public Window {
    Q_OBJECT
public:
    explicit TFormLimpa(AppContext& context, QWidget* parent = nullptr);

private:
    void BitBtn1Click();

    AppContext& context_;
    QList<QLineEdit*> boxes_;
    QPushButton* bitBtn1_;
};

} // namespace zelmar
