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

// The supplier of an order; nullopt when there is no such order, an unset supplier as 0.
std::optional<int> orderSupplier(Connection& connection, int orderNumber);

std::vector<OrderItem> readOrderItems(Connection& connection, int orderNumber);
void insertOrderItem(Connection& connection, int orderNumber, const OrderItemValues& values);
void updateOrderItem(Connection& connection, int itemId, const OrderItemValues& values);
void deleteOrderItem(Connection& connection, int itemId);
// The order's items and its header, all or nothing.
void deleteOrder(Connection& connection, int orderNumber);

} // namespace zelmar
