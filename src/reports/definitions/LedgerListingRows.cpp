#include "reports/definitions/LedgerListingRows.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace zelmar::reports {

namespace {

struct ProductCells {
    QString name;
    QString location;
};

void throwIfFailed(const QSqlQuery& query)
{
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
}

// The products of the codes the period's rows carry, by code, each read once through the code index: a listing
// of one month reads a few products, not the whole register. A code met twice keeps its first product.
QHash<QString, ProductCells> readProductCells(Connection& connection, const QString& rowCondition,
                                              const QVariantMap& params)
{
    QSqlQuery query = connection.execute(QStringLiteral("SELECT P.CODIGO, P.NOME, P.LOCACAO FROM (SELECT DISTINCT CODIGO "
                                                        "FROM ESTFIC WHERE ")
                                             + rowCondition
                                             + QStringLiteral(") L JOIN PRODUTOS P ON P.CODIGO = L.CODIGO"),
                                         params);
    QHash<QString, ProductCells> products;
    while (query.next())
        if (const QString code = query.value(0).toString(); !products.contains(code))
            products.insert(code, {query.value(1).toString().left(30), query.value(2).toString().left(30)});
    throwIfFailed(query);
    query.finish();
    return products;
}

} // namespace

std::vector<LedgerListingRow> readLedgerListingRows(Connection& connection, const LedgerListingRequest& request)
{
    const QString column = request.side == ListingSide::Entries ? QStringLiteral("ENTRADA") : QStringLiteral("SAIDA");
    QString condition = QStringLiteral("DATA BETWEEN :INICIO AND :FIM AND ") + column + QStringLiteral(" <> 0");
    QVariantMap params{{QStringLiteral("INICIO"), request.from}, {QStringLiteral("FIM"), request.to}};
    if (request.invoice) {
        condition += QStringLiteral(" AND NFISCAL = :NFISCAL");
        params.insert(QStringLiteral("NFISCAL"), *request.invoice);
    }
    const QString sql = QStringLiteral("SELECT CODIGO, DATA, VALOR, ") + column + QStringLiteral(" FROM ESTFIC WHERE ")
        + condition + QStringLiteral(" ORDER BY DATA, NFISCAL, ID");

    // One snapshot for both statements, so that every row finds the product it had when it was read.
    return connection.inTransaction([&] {
        const QHash<QString, ProductCells> products = readProductCells(connection, condition, params);
        QSqlQuery query = connection.execute(sql, params);
        std::vector<LedgerListingRow> rows;
        while (query.next()) {
            const QString code = query.value(0).toString();
            const ProductCells cells = products.value(code);
            rows.push_back({code, query.value(1).toDate(), cells.name, cells.location, query.value(2).toDouble(),
                            query.value(3).toDouble()});
        }
        throwIfFailed(query);
        query.finish();
        return rows;
    });
}

} // namespace zelmar::reports
