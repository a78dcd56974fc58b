#pragma once

#include "data/PurchaseOrders.h"
#include "ui/RowTableModel.h"
#include "ui/Window.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zelmar {

struct AppContext;
class Dataset;
class DateEdit;

// Purchase orders: creates, browses, edits, deletes and prints them. The header is edited in the window's boxes;
// the items of the order shown are listed below with the order's totals and are written by the item windows.
class TFormCompras : public Window {
    Q_OBJECT
public:
    explicit TFormCompras(AppContext& context, QWidget* parent = nullptr);

    void done(int result) override;

private:
    void BitBtn1Click(); // "&A-Novo Pedido"
    void BitBtn2Click(); // "&B-Ver Pedidos"
    void BitBtn3Click(); // "&C-Excluir Pedido"
    void BitBtn6Click(); // "&D-Confirme"
    void BitBtn4Click(); // "&E-Inserir"
    void BitBtn5Click(); // "&F-Alterar"
    void BitBtn7Click(); // "&G-Excluir"
    void BitBtn8Click(); // "&P-Imprimir"
    void DBEdit2Exit();
    void SpeedButton1Click();
    // The order the window is on, when the "Pedido" box shows one.
    std::optional<int> currentOrder() const;
    std::optional<OrderItem> selectedItem() const;
    // The items of the current order and the three totals.
    void showItems();
    void showSupplierName();
    // Whether the header's "Data pedido" may still be empty: an order being confirmed has its date.
    enum class HeaderDate { MayBeEmpty, Required };
    // Writes the header being edited; false when its date is refused or the database refused it (said).
    bool postHeader(HeaderDate date = HeaderDate::MayBeEmpty);

    AppContext& context_;
    Dataset* tabCompras_;
    RowTableModel<OrderItem>* items_;
    QLineEdit* dbEdit5_;
    DateEdit* dbEdit1_;
    QLineEdit* dbEdit2_;
    QLabel* dbText1_;
    QTableView* dbGrid1_;
    QLabel* label11_;
    QLabel* label15_;
    QLabel* label16_;
    QPushButton* bitBtn4_;
    QPushButton* bitBtn8_;
};

} // namespace zelmar
