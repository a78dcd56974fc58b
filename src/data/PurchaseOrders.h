#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

class QObject;

namespace zelmar {

class Connection;
class Dataset;

// One line of a purchase order, with the product's name and unit as the register holds them now.
struct OrderItem {
    int id = 0;
    QString code;
    QString name;
    QString unit;
    double quantity = 0;
    double cost = 0; // before IPI
    int ipi = 0;     // rates in whole percent
    int icm = 0;
    double total() const { return quantity * cost; }
};

// What the item windows write.
struct OrderItemValues {
    QString code;
    double quantity = 0;
    double cost = 0;
    int icm = 0;
    int ipi = 0;
};

// Order headers in table order, editable; a new row takes its ID from Compras. Not yet open.
Dataset* ordersToEdit(Connection& connection, QObject* parent);
// Order number, date and observation of every order in table order, open and read-only, to pick from.
Dataset* ordersToPick(Connection& connection, QObject* parent);

// The next order number: EMPRESA.SCL5 raised by one and written in a transaction of its own, with the company
// row locked, so that two workstations never draw the same number and a drawn number is never used again.
int drawOrderNumber(Connection& connection);
// A new order header in `orders` (an open ordersToEdit), left current, under a number drawn first
// (drawOrderNumber): a header the database refuses leaves its number unused, never drawn again, and is cancelled
// before the refusal is thrown. Returns the number.
int appendNewOrder(Connection& connection, Dataset& orders);

// The supplier of an order; nullopt when there is no such order, an unset supplier as 0.
std::optional<int> orderSupplier(Connection& connection, int orderNumber);

// The items of the order still waiting to be received, in table order.
std::vector<OrderItem> readOrderItems(Connection& connection, int orderNumber);
// How many items of the order were received already (the order is still there, so some wait).
int receivedItemCount(Connection& connection, int orderNumber);
// Inside the transaction that posts the item's ledger row: marks the item received by that row and, when it was the
// order's last item waiting, deletes the order. The order's header is locked first, so that workstations receiving
// the same order take turns and the last one sees every other receipt. Throws ZelmarError when the order or the item
// waits no more (received already, removed from the order, the order deleted), and DatabaseError on a conflict.
void receiveOrderItem(Connection& connection, int orderNumber, int itemId, int ledgerId);
void insertOrderItem(Connection& connection, int orderNumber, const OrderItemValues& values);
void updateOrderItem(Connection& connection, int itemId, const OrderItemValues& values);
void deleteOrderItem(Connection& connection, int itemId);
// The order's items, received or not, and its header, all or nothing.
void deleteOrder(Connection& connection, int orderNumber);

} // namespace zelmar
