#pragma once

#include "ui/Window.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace zelmar {

struct AppContext;
class ProductListModel;
class ProductListView;

// Finds a product by part of its name; however the window closes, the product under the cursor is the pick.
// The list is read a screenful at a time.
class TFormLcPro : public Window {
    Q_OBJECT
public:
    explicit TFormLcPro(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;
    // The code picked once the window has closed; none while it is open or when the list was empty.
    std::optional<QString> pick() const { return pick_; }

private:
    void filterClicked();
    void showCurrent();

    QLineEdit* nameBox_;           // Edit1
    QLabel* currentProductLabel_;  // Label2
    ProductListView* productGrid_; // DBGrid1
    ProductListModel* products_;   // its list
    std::optional<QString> pick_;
};

// Runs the product search over `parent` and gives the code picked; none when the list was empty.
std::optional<QString> pickProduct(AppContext& context, QWidget* parent);

} // namespace zelmar
