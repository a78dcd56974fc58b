/*
 * Adds up a product's ledger rows in the database and returns entries and exits as a pair. The
 * calls for one product and for many meet in a single reader, which relies on the column order of
 * the statements, exits before entries. Inside a transaction a prepared statement is reused;
 * outside one, a single product gets a fresh statement, and a list of products gets a transaction
 * opened for it.
 */
#include "ledger/LedgerBalance.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelmar {

namespace {

LedgerSums readSums(QSqlQuery& query)
{
    LedgerSums sums;
    if (query.next()) {
        sums.exits = query.value(0).toDouble();
        sums.entries = query.value(1).toDouble();
    }
    // next() returns false on a failure as well as at the end, so without this check a failed
    // fetch would pass for a product without rows.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    // Ends the fetch but keeps the statement prepared, which matters when the query is one to be
    // executed again for the next code.
    query.finish();
    return sums;
}

// Inside a transaction the statement prepared in it is reused.
LedgerSums readSums(Connection& connection, const QString& sql, const QVariantMap& params)
{
    if (connection.hasTransaction())
        return readSums(connection.executeReused(sql, params));
    QSqlQuery query = connection.execute(sql, params);
    return readSums(query);
}

QVariantMap toDateParams(const QString& code, const QDate& closingDate)
{
    return {{QStringLiteral("CODIGO"), code}, {QStringLiteral("INICIO"), ledgerStartDate()}, {QStringLiteral("FIM"), closingDate}};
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
    return readSums(connection, ledgerSumsToDateSql(), toDateParams(code, closingDate));
}

std::vector<LedgerSums> ledgerSumsToDate(Connection& connection, const QStringList& codes, const QDate& closingDate)
{
    const auto readAll = [&] {
        const QString sql = ledgerSumsToDateSql();
        std::vector<LedgerSums> sums;
        sums.reserve(std::size_t(codes.size()));
        for (const QString& code : codes)
            sums.push_back(readSums(connection.executeReused(sql, toDateParams(code, closingDate))));
        return sums;
    };
    return connection.hasTransaction() ? readAll() : connection.inTransaction(readAll);
}

LedgerSums fullLedgerSums(Connection& connection, const QString& code)
{
    return readSums(connection, fullLedgerSumsSql(), {{QStringLiteral("CODIGO"), code}});
}

} // namespace zelmar
