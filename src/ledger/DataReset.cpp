#include "ledger/DataReset.h"

#include "data/Connection.h"

#include <QStringList>

namespace zelmar {

QStringList tablesEmptiedBy(ResetPart part)
{
    switch (part) {
    case ResetPart::Products: return {QStringLiteral("PRODUTOS"), QStringLiteral("ESTFIC")};
    case ResetPart::Ledger: return {QStringLiteral("ESTFIC")};
    case ResetPart::Purchases: return {QStringLiteral("COMPRAS"), QStringLiteral("COMPPED")};
    case ResetPart::Clients: return {QStringLiteral("CLIENTES")};
    case ResetPart::Suppliers: return {QStringLiteral("FORNECEDOR"), QStringLiteral("FORNEPROD")};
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
