#pragma once

#include "ui/Window.h"

#include <optional>

namespace zelmar {

class DatasetGridView;
struct AppContext;
class Dataset;

// The pending purchase order picker, opened from the goods receipt.
// Lists the pending purchase orders; however the window closes, the order under the cursor is the pick. A double
// click or a key that does not move the cursor closes it, as "Retornar" does.
class TFormVerPedComp : public Window {
    Q_OBJECT
public:
    explicit TFormVerPedComp(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;
    // The order number picked once the window has closed; none while it is open or without orders.
    std::optional<int> pick() const { return pick_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Dataset* tabCompras_;
    DatasetGridView* ordersGrid_ = nullptr; // DBGrid1
    std::optional<int> pick_;
};

// Runs the order picker over `parent` and gives the order number picked; none without orders.
std::optional<int> pickOrder(AppContext& context, QWidget* parent);

} // namespace zelmar
