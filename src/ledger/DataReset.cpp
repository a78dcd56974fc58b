#include "ledger/DataReset.h"

#include "data/Connection.h"

#include <QStringList>

namespace zelmar {

QStringList tablesEmptiedBy(ResetPart part)
{
    switch (part) {
    // The received NF-e lines stand for ledger rows, and the supplier item links for products and suppliers: they
    // go with what they stand for, so that a code used again inherits nothing.
    case ResetPart::Products:
        return {QStringLiteral("PRODUTOS"), QStringLiteral("ESTFIC"), QStringLiteral("NFERECEBIDA"),
                QStringLiteral("FORNEITEM")};
    case ResetPart::Ledger: return {QStringLiteral("ESTFIC"), QStringLiteral("NFERECEBIDA")};
    case ResetPart::Purchases: return {QStringLiteral("COMPRAS"), QStringLiteral("COMPPED")};
    case ResetPart::Clients: return {QStringLiteral("CLIENTES")};
    case ResetPart::Suppliers:
        return {QStringLiteral("FORNECEDOR"), QStringLiteral("FORNEPROD"), QStringLiteral("FORNEITEM")};
    }
    return {};
}

void resetPart(Connection& connection, ResetPart part)
{
    connection.inTransaction([&] {
        // The table names come from the fixed list above, never from outside.
        for (const QString& table : tablesEmptiedBy(part))
            connection.execute(QStringLiteral("DELETE FROM ") + table);
        // With the ledger gone, the counters say what it now says.
        if (part == ResetPart::Ledger)
            connection.execute(QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = 0"));
    });
}

} // namespace zelmar
