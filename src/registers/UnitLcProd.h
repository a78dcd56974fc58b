#pragma once

#include "ui/Window.h"

class QLabel;
class QLineEdit;

namespace zelmar {

class DatasetGridView;
struct AppContext;
class Dataset;

// Finds a product by part of its name; the code under the cursor goes to the session's selected code
// when the window closes, however it closes.
class TFormLcPro : public Window {
    Q_OBJECT
public:
    explicit TFormLcPro(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filterClicked();
    void showCurrent();

    AppContext& context_;
    Dataset* tabProd_;
    QLineEdit* nameBox_;           // Edit1
    QLabel* currentProductLabel_;  // Label2
    DatasetGridView* productGrid_; // DBGrid1
};

// Opens the product search over `parent` and gives the code the operator left on (empty for none).
QString pickProductCode(AppContext& context, QWidget* parent);

} // namespace zelmar
