#pragma once

#include <QStringList>

namespace zelmar {

class Connection;

// The registers the reset window can empty, in the order it offers them.
enum class ResetPart {
    Products,  // every product and, with them, the whole ledger, the received NF-e lines and the item links
    Ledger,    // the whole ledger and the received NF-e lines; every product's general stock becomes 0
    Purchases, // purchase orders and their items
    Clients,
    Suppliers, // suppliers, their product links and their item links
};

// The tables a part empties, in the order they are emptied.
QStringList tablesEmptiedBy(ResetPart part);

// Empties the part's tables in one transaction: everything or, when the database refuses a step, nothing.
// Photos, kits, groups, cost centres, the company, operators, the log and the products' costs stay.
// Call it outside any open transaction of the connection.
void resetPart(Connection& connection, ResetPart part);

} // namespace zelmar
