/*
 * Lists the products whose stored counter, ESTGERAL, differs from entries minus exits in the
 * ledger table ESTFIC. One query fetches both figures for each product, and the comparison is made
 * here.
 */
#include "data/CounterCheck.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlError>

#include <cmath>

namespace zelmar {

namespace {
// The sums are of doubles in different orders; a difference below this is rounding, not a lost posting.
constexpr double tolerance = 1e-6;
} // namespace

std::vector<CounterMismatch> countersOffLedger(Connection& connection)
{
    // NULL counts as 0 on both sides, and a product without ledger rows has a balance of 0, so a
    // counter of 5 with no rows is listed as 5 against 0.
    QSqlQuery query = connection.execute(
        QStringLiteral("SELECT P.CODIGO, P.NOME, COALESCE(P.ESTGERAL, 0), "
                       "COALESCE((SELECT SUM(COALESCE(E.ENTRADA, 0) - COALESCE(E.SAIDA, 0)) FROM ESTFIC E "
                       "WHERE E.CODIGO = P.CODIGO), 0) "
                       "FROM PRODUTOS P ORDER BY P.CODIGO"));
    std::vector<CounterMismatch> mismatches;
    while (query.next()) {
        CounterMismatch row{query.value(0).toString(), query.value(1).toString(), query.value(2).toDouble(),
                            query.value(3).toDouble()};
        // A counter of 12.3 against 12.300000001 passes; against 12.301 it is listed.
        if (std::abs(row.counter - row.ledger) > tolerance)
            mismatches.push_back(row);
    }
    // A failed fetch also ends the loop, and a partial list would look complete.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    return mismatches;
}

} // namespace zelmar
