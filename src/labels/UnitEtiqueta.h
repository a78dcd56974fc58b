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
    void BitBtn2Click();
    void BitBtn3Click();

    AppContext& context_;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    RadioGroup* radioGroup1_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    QCheckBox* checkBox1_ = nullptr;
    QPushButton* confirm_ = nullptr;
};

} // namespace zelmar
