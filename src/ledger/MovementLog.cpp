/*
 * Builds the log text of a stock movement in two steps: direction and quantity first, then the
 * full line ending in the name.
 */
#include "ledger/MovementLog.h"

#include "core/NumberFormat.h"

namespace zelmar {

QString quantityText(bool entry, const QString& quantity)
{
    return (entry ? QStringLiteral("Entrada Qt ") : QStringLiteral("Saida Qt ")) + quantity;
}

QString componentQuantity(double quantity) { return formatNumber(QStringLiteral("0.000"), quantity); }

QString movementLogText(const QString& quantityText, const QString& name)
{
    return QStringLiteral("Movimentou Produdo ") + quantityText + QLatin1Char(' ') + name;
}

} // namespace zelmar
