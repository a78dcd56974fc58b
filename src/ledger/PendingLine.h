#pragma once

#include "ledger/InvoiceReceipt.h"
#include "ledger/OrderReceipt.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelmar {

// One line of the pending list of a goods receipt or issue (TabPedido): held in memory until processed.
struct PendingLine {
    QString code;
    QString name; // as shown when the line was added
    double quantity = 0;
    double cost = 0;                        // Valor, the unit cost
    std::optional<double> salePrice;        // Vendedor: the product's new sale price; none on lines taken from an order
    std::optional<ReceivedOrderItem> order; // the purchase order item the line was imported from
    std::optional<ReceivedInvoiceLine> invoice = std::nullopt; // the electronic invoice line it was imported from
    double total() const { return quantity * cost; } // Tot
};

// "Total Custo": the sum of the lines' totals.
double pendingTotal(const std::vector<PendingLine>& lines);

} // namespace zelmar
