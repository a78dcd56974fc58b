/*
 * Brings a purchase order into a receipt's pending list, looking up the supplier first because a
 * missing one is how an unknown order is recognised.
 */
#include "ledger/OrderImport.h"

#include "data/PurchaseOrders.h"
#include "ledger/PurchaseRules.h"

namespace zelmar {

std::optional<ImportedOrder> importOrder(Connection& connection, int orderNumber)
{
    const std::optional<int> supplier = orderSupplier(connection, orderNumber);
    if (!supplier)
        return std::nullopt;
    ImportedOrder imported;
    imported.supplier = *supplier;
    imported.note = QStringLiteral("Pedido n.") + QString::number(orderNumber);
    // Each line keeps its order and item ids, which postReceivingOrderItem needs when the line is
    // posted. An item at 10.00 with 5 percent IPI comes in at 10.50.
    for (const OrderItem& item : readOrderItems(connection, orderNumber))
        imported.lines.push_back({.code = item.code,
                                  .name = item.name,
                                  .quantity = item.quantity,
                                  .cost = receivedUnitCost(item.cost, item.ipi),
                                  .salePrice = std::nullopt,
                                  .order = ReceivedOrderItem{.order = orderNumber, .item = item.id}});
    imported.receivedBefore = receivedItemCount(connection, orderNumber);
    return imported;
}

QString receivedBeforeText(int received)
{
    // Only 1 takes the singular; 0 would give the plural text too.
    return received == 1 ? QStringLiteral("1 item deste pedido já foi recebido")
                         : QStringLiteral("%1 itens deste pedido já foram recebidos").arg(received);
}

} // namespace zelmar
