#pragma once

#include "ledger/PendingLine.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelmar {

class Connection;

// A purchase order brought into a goods receipt's list.
struct ImportedOrder {
    int supplier = 0;
    QString note; // what the receipt's "Pedido/Obs" takes: "Pedido n." and the number
    // A line for each item still waiting, in the order's order, at its cost with the IPI on it (receivedUnitCost),
    // carrying its item so that posting the line receives it.
    std::vector<PendingLine> lines;
    int receivedBefore = 0; // items of the order received by earlier receipts
};

// The order's import; nullopt when there is no such order.
std::optional<ImportedOrder> importOrder(Connection& connection, int orderNumber);

// What importing an order says when some of its items were received before.
QString receivedBeforeText(int received);

} // namespace zelmar
