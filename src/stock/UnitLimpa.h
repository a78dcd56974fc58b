#pragma once

#include "ui/Window.h"

#include <QList>

class QLineEdit;
class QPushButton;

namespace zelmar {

struct AppContext;

// The file reset window: registers emptied on the operator's mark.
// Empties the registers the operator marks with "S", each after its own question and each in one
// transaction, then closes.
class TFormLimpa : public Window {
    Q_OBJECT
public:
    explicit TFormLimpa(AppContext& context, QWidget* parent = nullptr);

private:
    void confirmClicked();

    AppContext& context_;
    QList<QLineEdit*> boxes_;
    QPushButton* confirmButton_ = nullptr; // BitBtn1
};

} // namespace zelmar
