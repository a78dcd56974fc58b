/*
 * Ties the operator rights to their captions and to the rights sum. The enum values are the bits
 * themselves, so rightBit is a plain cast and holdsRight hands that bit to RightTest, which
 * answers "S" for a right held.
 */
#include "data/OperatorRights.h"

#include "core/Routines.h"

namespace zelmar {

const std::array<RightEntry, kRightCount>& rightTable()
{
    // Built on the first call and kept, so the returned reference stays valid. A new right needs
    // kRightCount raised too; with too few entries here the array would still compile, ending in a
    // null caption.
    static const std::array<RightEntry, kRightCount> table{
        {{Right::Products, "Acesso Cadastro de Produtos"},
         {Right::StockMovements, "Movimenta Estoque (Entrada/saida)"},
         {Right::StockBalances, "Imprimir Balnço do Estoque"},
         {Right::MovementCards, "Imprimir Ficha do Estoque"},
         {Right::Registers, "Cadastro Cli/fornec/Grupos..)"},
         {Right::Kits, "Cadastro de Kits"},
         {Right::PurchaseOrders, "Pedido de Compras"}}};
    return table;
}

int rightBit(Right right) { return static_cast<int>(right); }

QString rightCaption(Right right)
{
    for (const RightEntry& entry : rightTable())
        if (entry.right == right)
            return QString::fromUtf8(entry.caption);
    // A value outside the table gives a null text.
    return {};
}

bool holdsRight(int rights, Right right) { return RightTest(rights, rightBit(right)) == QLatin1String("S"); }

} // namespace zelmar
