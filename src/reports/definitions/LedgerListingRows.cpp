#include "reports/definitions/LedgerListingRows.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelmar::reports {

std::vector<LedgerListingRow> readLedgerListingRows(Connection& connection, const LedgerListingRequest& request)
{
    const QString column = request.side == ListingSide::Entries ? QStringLiteral("ENTRADA") : QStringLiteral("SAIDA");
    // Each row finds its product through the code index as it is read, so a listing reads only the products its
    // rows name. The database's join also pairs codes that differ by trailing blanks, and a code may have two
    // products: a row takes the first product (in table order) whose code is exactly its own, or none.
    QString sql = QStringLiteral("SELECT E.ID, E.CODIGO, E.DATA, E.VALOR, E.") + column
        + QStringLiteral(", P.CODIGO, P.NOME, P.LOCACAO FROM ESTFIC E LEFT JOIN PRODUTOS P ON P.CODIGO = E.CODIGO "
                         "WHERE E.DATA BETWEEN :INICIO AND :FIM AND E.")
        + column + QStringLiteral(" <> 0");
    QVariantMap params{{QStringLiteral("INICIO"), request.from}, {QStringLiteral("FIM"), request.to}};
    if (request.invoice) {
        sql += QStringLiteral(" AND E.NFISCAL = :NFISCAL");
        params.insert(QStringLiteral("NFISCAL"), *request.invoice);
    }
    sql += QStringLiteral(" ORDER BY E.DATA, E.NFISCAL, E.ID, P.RDB$DB_KEY");

    QSqlQuery query = connection.execute(sql, params);
    std::vector<LedgerListingRow> rows;
    bool named = false; // the last row has found its product
    int lastId = 0;
    while (query.next()) {
        const int id = query.value(0).toInt();
        const bool sameRow = !rows.empty() && id == lastId;
        if (sameRow && named)
            continue;
        if (!sameRow) {
            rows.push_back({query.value(1).toString(), query.value(2).toDate(), QString(), QString(),
                            query.value(3).toDouble(), query.value(4).toDouble()});
            lastId = id;
            named = false;
        }
        if (!query.value(5).isNull() && query.value(5).toString() == rows.back().code) {
            rows.back().name = query.value(6).toString().left(30);
            rows.back().location = query.value(7).toString().left(30);
            named = true;
        }
    }
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return rows;
}

} // namespace zelmar::reports
