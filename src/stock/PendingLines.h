#pragma once

#include "ui/RowTableModel.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelmar {

// One line of the pending list of a goods receipt or issue (TabPedido): held in memory until processed.
struct PendingLine {
    QString code;
    QString name; // as shown when the line was added
    double quantity = 0;
    double cost = 0;                 // Valor, the unit cost
    std::optional<double> salePrice; // Vendedor: the product's new sale price; none on lines taken from an order
    std::optional<int> order;        // the purchase order the line was imported from
    double total() const { return quantity * cost; } // Tot
};

using PendingLinesModel = RowTableModel<PendingLine>;

// The grid's columns: Codigo, Nome, Quantidade, Custo, Total.
PendingLinesModel* makePendingLinesModel(QObject* parent);

// "Total Custo": the sum of the lines' totals.
double pendingTotal(const std::vector<PendingLine>& lines);

// The orders received in full: some of their lines were just posted and none is left in the list. Lines the
// operator removed do not hold an order back, as a receipt takes a whole order.
std::vector<int> ordersFullyPosted(const std::vector<PendingLine>& posted, const std::vector<PendingLine>& remaining);

} // namespace zelmar
