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
    void Edit1Exit();
    void SpeedButton1Click();
    void BitBtn1Click();
    // The typed item; nullopt when a box does not hold what it must.
    std::optional<OrderItemValues> typedValues() const;

    AppContext& context_;
    int orderNumber_;
    std::optional<OrderItem> item_;
    QLineEdit* edit1_;
    QLineEdit* edit3_;
    QLineEdit* edit2_;
    QLineEdit* edit4_;
    QLineEdit* edit5_;
    QLabel* label2_;
    QLabel* label3_;
    QLabel* label5_;
};

class TFormInsItens : public OrderItemWindow {
    Q_OBJECT
public:
    TFormInsItens(AppContext& context, int orderNumber, QWidget* parent = nullptr);
};

class TFormAltItens : public OrderItemWindow {
    Q_OBJECT
public:
    TFormAltItens(AppContext& context, const OrderItem& item, QWidget* parent = nullptr);
};

} // namespace zelmar
