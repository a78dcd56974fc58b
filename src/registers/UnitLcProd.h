#pragma once

#include "ui/Window.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace zelmar {

class DatasetGridView;
struct AppContext;
class Dataset;

// Finds a product by part of its name; however the window closes, the product under the cursor is the pick.
class TFormLcPro : public Window {
    Q_OBJECT
public:
    explicit TFormLcPro(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;
    // The code picked once the window has closed; none while it is open or when the list was empty.
    std::optional<QString> pick() const { return pick_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filterClicked();
    void showCurrent();

    Dataset* tabProd_;
    QLineEdit* nameBox_;           // Edit1
    QLabel* currentProductLabel_;  // Label2
    DatasetGridView* productGrid_; // DBGrid1
    std::optional<QString> pick_;
};

// Runs the product search over `parent` and gives the code picked; none when the list was empty.
std::optional<QString> pickProduct(AppContext& context, QWidget* parent);

} // namespace zelmar
