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
    void BitBtn2Click();
    void BitBtn3Click();

    AppContext& context_;
    RowTableModel<LabelRow>* table_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    QTableView* dbGrid1_ = nullptr;
    QPushButton* confirm_ = nullptr;
};

} // namespace zelmar
