#pragma once

#include "ui/Window.h"

class QLabel;
class QLineEdit;

namespace zelmar {

struct AppContext;
class ProductListModel;
class ProductListView;

// Finds a product by part of its name; the code under the cursor goes to the session's selected code
// when the window closes, however it closes. The list is read a screenful at a time.
class TFormLcPro : public Window {
    Q_OBJECT
public:
    explicit TFormLcPro(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void filterClicked();
    void showCurrent();

    AppContext& context_;
    QLineEdit* nameBox_;           // Edit1
    QLabel* currentProductLabel_;  // Label2
    ProductListView* productGrid_; // DBGrid1
    ProductListModel* products_;   // its list
};

// Opens the product search over `parent` and gives the code the operator left on (empty for none).
QString pickProductCode(AppContext& context, QWidget* parent);

} // namespace zelmar
