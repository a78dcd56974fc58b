#pragma once

#include "ui/Window.h"

namespace zelmar {

class DatasetGridView;
class Dataset;

// The kit list picker, opened from the kit window.
// Lists the kits of the kit window's own dataset; a double click, a character typed in the list or "Retorna"
// closes it, leaving the kit under the cursor current.
class TFormVerKits : public Window {
    Q_OBJECT
public:
    TFormVerKits(Dataset& kits, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DatasetGridView* kitsGrid_ = nullptr; // DBGrid1
};

} // namespace zelmar
