#pragma once

#include "ui/Window.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace zelmar {

struct AppContext;
class RadioGroup;

// The large barcode labels of a code range, up to four across a label sheet, in the preview.
class TFormEtiqueta : public Window {
    Q_OBJECT
public:
    explicit TFormEtiqueta(AppContext& context, QWidget* parent = nullptr);

private:
    void confirmClicked();
    void adjustGeometryClicked();

    AppContext& context_;
    QLineEdit* firstCodeBox_ = nullptr;      // Edit1
    QLineEdit* lastCodeBox_ = nullptr;       // Edit2
    RadioGroup* perLineChoice_ = nullptr;    // RadioGroup1
    QComboBox* copiesCombo_ = nullptr;       // ComboBox1
    QCheckBox* withoutPriceCheck_ = nullptr; // CheckBox1
    QPushButton* confirm_ = nullptr;
};

} // namespace zelmar
