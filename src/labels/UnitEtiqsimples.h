#pragma once

#include "labels/LabelTable.h"
#include "ui/RowTableModel.h"
#include "ui/Window.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zelmar {

struct AppContext;

// The simple barcode labels of a code range, five across a label sheet, in the preview; the grid shows the
// label table of the run.
class TFormEtiqsimples : public Window {
    Q_OBJECT
public:
    explicit TFormEtiqsimples(AppContext& context, QWidget* parent = nullptr);

    const RowTableModel<LabelRow>& labelTable() const { return *table_; }

private:
    void confirmClicked();
    void adjustGeometryClicked();

    AppContext& context_;
    RowTableModel<LabelRow>* table_ = nullptr;
    QLineEdit* firstCodeBox_ = nullptr; // Edit1
    QLineEdit* lastCodeBox_ = nullptr;  // Edit2
    QComboBox* copiesCombo_ = nullptr;  // ComboBox1
    QTableView* labelGrid_ = nullptr;   // DBGrid1
    QPushButton* confirm_ = nullptr;
};

} // namespace zelmar
