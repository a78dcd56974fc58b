#pragma once

#include "ui/Window.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace zelmar {

struct AppContext;
class DateEdit;
class PendingListPanel;

// The goods issue window: many products issued at once to a client and a cost centre, posted as ledger exits.
// The goods issue: many products issued at once to a client and a cost centre. It collects its pending list as
// the goods receipt does and processes it into ledger exits, each line posted on its own; a line the database
// refuses is said and stays in the list with the lines after it. Closing the window posts nothing.
class TFormNFSaida : public Window {
    Q_OBJECT
public:
    explicit TFormNFSaida(AppContext& context, QWidget* parent = nullptr);

private:
    void costCentreLeft();
    void clientLeft();
    void clientSearchClicked();
    void printClicked();
    void processClicked();
    std::optional<QString> namedClient() const; // the client box names an existing client: its name

    AppContext& context_;
    PendingListPanel* panel_;
    QLineEdit* documentBox_ = nullptr;      // Edit7
    QLineEdit* orderNumberBox_ = nullptr;   // Edit8
    DateEdit* dateBox_ = nullptr;           // MaskEdit1
    QLineEdit* historyBox_ = nullptr;       // Edit2
    QLineEdit* costCentreBox_ = nullptr;    // Edit9
    QComboBox* costCentrePicker_ = nullptr; // ComboBox1
    QLabel* costCentreNameLabel_ = nullptr; // Label16
    QLineEdit* clientBox_ = nullptr;        // Edit6
    QLabel* clientNameLabel_ = nullptr;     // Label4
};

} // namespace zelmar
