#pragma once

#include "ui/Window.h"

namespace zelmar {

class DatasetGridView;
struct AppContext;
class Dataset;

// The pending purchase order picker, opened from the goods receipt.
// Lists the pending purchase orders; the number of the order under the cursor goes to the session's selected
// code when the window closes (empty without orders). A double click or a key that does not move the cursor
// closes it, as "Retornar" does.
class TFormVerPedComp : public Window {
    Q_OBJECT
public:
    explicit TFormVerPedComp(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppContext& context_;
    Dataset* tabCompras_;
    DatasetGridView* ordersGrid_ = nullptr; // DBGrid1
};

} // namespace zelmar
