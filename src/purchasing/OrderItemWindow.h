#pragma once

#include "data/PurchaseOrders.h"
#include "ui/Window.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace zelmar {

struct AppContext;

// The window that writes one item of a purchase order: TFormInsItens adds one to the order, TFormAltItens
// changes the one it was opened on. Product, quantity, cost, ICMS and IPI; a product box left with a code
// shows its name and current cost ("Custo Anterior").
class OrderItemWindow : public Window {
    Q_OBJECT
protected:
    // `item` present: the window alters it; absent: it adds an item to order `orderNumber`.
    OrderItemWindow(AppContext& context, int orderNumber, std::optional<OrderItem> item, QWidget* parent);

private:
    void productLeft();
    void productSearchClicked();
    void confirmClicked();
    // The typed item; nullopt when a box does not hold what it must.
    std::optional<OrderItemValues> typedValues() const;

    AppContext& context_;
    int orderNumber_;
    std::optional<OrderItem> item_;
    QLineEdit* productBox_;     // Edit1
    QLineEdit* quantityBox_;    // Edit3
    QLineEdit* costBox_;        // Edit2
    QLineEdit* icmsBox_;        // Edit4
    QLineEdit* ipiBox_;         // Edit5
    QLabel* productNameLabel_;  // Label2
    QLabel* unitLabel_;         // Label3
    QLabel* previousCostLabel_; // Label5
};

// Adds an item to a purchase order.
class TFormInsItens : public OrderItemWindow {
    Q_OBJECT
public:
    TFormInsItens(AppContext& context, int orderNumber, QWidget* parent = nullptr);
};

// Changes an item of a purchase order.
class TFormAltItens : public OrderItemWindow {
    Q_OBJECT
public:
    TFormAltItens(AppContext& context, const OrderItem& item, QWidget* parent = nullptr);
};

} // namespace zelmar
