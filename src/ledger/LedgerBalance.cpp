#include "ledger/LedgerBalance.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelmar {

namespace {

LedgerSums readSums(Connection& connection, const QString& sql, const QVariantMap& params)
{
    QSqlQuery query = connection.execute(sql, params);
    LedgerSums sums;
    if (query.next()) {
        sums.exits = query.value(0).toDouble();
        sums.entries = query.value(1).toDouble();
    }
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return sums;
}

} // namespace

QDate ledgerStartDate() { return QDate(2001, 1, 1); }

QString ledgerSumsToDateSql()
{
    return QStringLiteral("SELECT SUM(SAIDA) AS TSAI, SUM(ENTRADA) AS TENT FROM ESTFIC "
                          "WHERE CODIGO = :CODIGO AND DATA BETWEEN :INICIO AND :FIM "
                          "PLAN (ESTFIC INDEX (IDX_ESTFIC_CODIGO_DATA))");
}

QString fullLedgerSumsSql()
{
    return QStringLiteral("SELECT SUM(SAIDA) AS TSAI, SUM(ENTRADA) AS TENT FROM ESTFIC WHERE CODIGO = :CODIGO "
                          "PLAN (ESTFIC INDEX (IDX_ESTFIC_CODIGO_DATA))");
}

LedgerSums ledgerSumsToDate(Connection& connection, const QString& code, const QDate& closingDate)
{
    return readSums(connection, ledgerSumsToDateSql(),
                    {{QStringLiteral("CODIGO"), code},
                     {QStringLiteral("INICIO"), ledgerStartDate()},
                     {QStringLiteral("FIM"), closingDate}});
}

LedgerSums fullLedgerSums(Connection& connection, const QString& code)
{
    return readSums(connection, fullLedgerSumsSql(), {{QStringLiteral("CODIGO"), code}});
}

} // namespace zelmar
