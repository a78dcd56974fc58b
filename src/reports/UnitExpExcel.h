#pragma once

#include "ui/Window.h"

#include <QList>

class QProgressBar;
class QPushButton;

namespace zelmar {

struct AppContext;
class RadioGroup;

namespace reports {
struct RegisterExport;
}

// Exports the product and supplier registers to .xlsx spreadsheets: the operator names the file, the rows
// are written as they are read, and the file is then opened in the desktop's spreadsheet program.
class TFormExpExcel : public Window {
    Q_OBJECT
public:
    explicit TFormExpExcel(AppContext& context, QWidget* parent = nullptr);

private:
    void exportProductsClicked();
    void exportSuppliersClicked();
    void exportProductStockClicked();
    void exportRegister(const reports::RegisterExport& exported, const QString& subject);
    QString chooseFile(const QString& subject);

    AppContext& context_;
    QList<QPushButton*> exportButtons_;
    RadioGroup* stockFilterChoice_; // RadioGroup1
    QProgressBar* progressBar_;     // ProgressBar1
};

} // namespace zelmar
