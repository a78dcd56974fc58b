#pragma once

#include <QString>

#include <array>

namespace zelmar {

// The rights an operator may hold; each is one bit of the operator row's rights sum (CODVEND), named for what it
// gates.
enum class Right {
    Products = 1,        // the product register, and authorising the data reset
    StockMovements = 2,  // stock entries and exits, ledger correction, the entry and exit listings
    StockBalances = 4,   // the stock position and the balance reports
    MovementCards = 8,   // the movement card
    Registers = 16,      // suppliers, clients, groups, cost centres
    Kits = 32,           // product kits
    PurchaseOrders = 64, // purchase orders
};

struct RightEntry {
    Right right;
    const char* caption; // UTF-8, as the operator maintenance window shows it
};

inline constexpr std::size_t kRightCount = 7;

// Every right with its caption, in the order the operator maintenance window lists them.
const std::array<RightEntry, kRightCount>& rightTable();

int rightBit(Right right);
QString rightCaption(Right right);
// Whether the rights sum holds the right, read as the sum has always been read.
bool holdsRight(int rights, Right right);

} // namespace zelmar
