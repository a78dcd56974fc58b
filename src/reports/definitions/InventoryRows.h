#pragma once

#include <QString>

#include <vector>

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// The inventory's value bases, in the order of its choice: "Cusro Medio", "Custo Real", "Venda".
enum class InventoryBasis { Average, Cost, Sale };
QString inventoryBasisLabel(InventoryBasis basis); // "C.Medio", "Custo" or "Venda"

// One product of the inventory, its stock as the rebuilt counter holds it.
struct InventoryRow {
    QString code;
    QString name;
    QString unit;
    QString group;        // CLASSE
    double stock = 0;     // ESTGERAL
    double unitValue = 0; // MEDIO, CUSTO or VALOR after the basis
    double total() const { return stock * unitValue; }
};

// The products whose ESTGERAL is not zero, of one group (CLASSE equal to the combo's six characters) or of
// every group ("000000"), ordered by group and name.
std::vector<InventoryRow> readInventoryRows(Connection& connection, const QString& group, InventoryBasis basis);

} // namespace zelmar::reports
