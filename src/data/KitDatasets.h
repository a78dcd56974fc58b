#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zelmar {

class Connection;
class Dataset;

// A kit (KITMASTER row) as the movement window names it.
struct KitHeader {
    QString code;
    QString name;
    double value = 0; // VALOT
};

// One item of a kit with the last cost of its product; no cost when the product is not in the register or has
// none.
struct KitItemCost {
    QString productCode; // CODPROD
    QString name;        // the item's copy of the product name
    double quantity = 0; // per kit unit
    std::optional<double> cost;
    double total() const { return quantity * cost.value_or(0.0); }
};

// The kit window's item list narrowed to the kit of that code (the shared item dataset keeps every kit's
// items).
void showItemsOfKit(Dataset& items, const QString& kitCode);

// Whether a kit of that code exists.
bool kitCodeInUse(Connection& connection, const QString& code);
std::optional<KitHeader> readKit(Connection& connection, const QString& code);
// The items of a kit in the order they were added.
std::vector<KitItemCost> readKitItemCosts(Connection& connection, const QString& kitCode);
// Removes the kit row and every item of its code, together or not at all.
void deleteKit(Connection& connection, int kitId, const QString& kitCode);

// The sum of quantity times the product's last cost; an item without a product or cost adds nothing.
double compositionCost(const std::vector<KitItemCost>& items);

} // namespace zelmar
