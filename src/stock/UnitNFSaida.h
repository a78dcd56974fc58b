#pragma once

#include "ui/Window.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace zelmar {

struct AppContext;
class DateEdit;
class PendingListPanel;

// The goods issue: many products issued at once to a client and a cost centre. It collects its pending list as
// the goods receipt does and processes it into ledger exits, each line posted on its own; a line the database
// refuses is said and stays in the list with the lines after it. Closing the window posts nothing.
class TFormNFSaida : public Window {
    Q_OBJECT
public:
    explicit TFormNFSaida(AppContext& context, QWidget* parent = nullptr);

private:
    void Edit9Exit();
    void Edit6Exit();
    void SpeedButton2Click();
    void BitBtn5Click();
    void BitBtn3Click();
    std::optional<QString> namedClient() const; // the client box names an existing client: its name

    AppContext& context_;
    PendingListPanel* panel_;
    QLineEdit* edit7_;
    QLineEdit* edit8_;
    DateEdit* maskEdit1_;
    QLineEdit* edit2_;
    QLineEdit* edit9_;
    QComboBox* comboBox1_;
    QLabel* label16_;
    QLineEdit* edit6_;
    QLabel* label4_;
};

} // namespace zelmar
