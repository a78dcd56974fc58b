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
    void newOrderClicked();
    void browseOrdersClicked();
    void deleteOrderClicked();
    void confirmOrderClicked();
    void insertItemClicked();
    void alterItemClicked();
    void deleteItemClicked();
    void printClicked();
    void supplierLeft();
    void supplierSearchClicked();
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
    QLineEdit* orderBox_;           // DBEdit5
    DateEdit* orderDateBox_;        // DBEdit1
    QLineEdit* supplierBox_;        // DBEdit2
    QLabel* supplierNameLabel_;     // DBText1
    QTableView* itemGrid_;          // DBGrid1
    QLabel* itemsTotalLabel_;       // Label11
    QLabel* ipiTotalLabel_;         // Label15
    QLabel* orderTotalLabel_;       // Label16
    QPushButton* insertItemButton_; // BitBtn4
    QPushButton* printButton_;      // BitBtn8
};

} // namespace zelmar
