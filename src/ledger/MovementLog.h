#pragma once

#include <QString>

namespace zelmar {

// "Entrada Qt <quantity>" or "Saida Qt <quantity>"; a kit component's quantity with three decimals.
QString quantityText(bool entry, const QString& quantity);
QString componentQuantity(double quantity);
// The log line of one posted ledger row of the movement window.
QString movementLogText(const QString& quantityText, const QString& name);

} // namespace zelmar
