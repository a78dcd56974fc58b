#include "data/LedgerDatasets.h"

#include "data/Dataset.h"

namespace zelmar {

Dataset* ledgerRowsToCorrect(Connection& connection, QObject* parent)
{
    auto* rows = new Dataset(connection, QStringLiteral("ESTFIC"), parent);
    // One product's rows through the ledger's code index, not the whole ledger filtered in memory.
    rows->setSql(QStringLiteral("SELECT * FROM ESTFIC WHERE CODIGO = :CODIGO ORDER BY ID"));
    return rows;
}

} // namespace zelmar
