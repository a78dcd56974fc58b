/*
 * Matches a typed name and password against the TESSINA rows. The caller creates the dataset with
 * operatorList and opens it; matchingOperators then walks its rows in memory, and isMasterOperator
 * reuses that result to ask for a master among them.
 */
#include "data/OperatorMatch.h"

#include "core/PasswordHash.h"
#include "data/Dataset.h"

#include <algorithm>

namespace zelmar {

Dataset* operatorList(Connection& connection, QObject* parent)
{
    auto* operators = new Dataset(connection, QStringLiteral("TESSINA"), parent);
    operators->setReadOnly(true);
    return operators;
}

std::vector<OperatorRow> matchingOperators(const Dataset& operators, const QString& name, const QString& password)
{
    std::vector<OperatorRow> matches;
    if (!operators.isOpen())
        return matches;
    // Both names are trimmed and put in capitals, so " ana " matches a stored "Ana"; the password
    // is compared as typed.
    const QString wanted = name.trimmed().toUpper();
    for (int row = 0; row < operators.count(); ++row) {
        const QString stored = operators.valueAt(row, QStringLiteral("NOME")).toString();
        // The name first: verifying a hash is deliberately slow.
        if (stored.trimmed().toUpper() != wanted
            || !verifyPassword(operators.valueAt(row, QStringLiteral("SENHA")).toString(), password))
            continue;
        // The walk goes on after a match, because several rows may share a name and password; the
        // caller gets them all, with the name as stored.
        matches.push_back({stored, operators.valueAt(row, QStringLiteral("CODVEND")).toInt(),
                           operators.valueAt(row, QStringLiteral("MASTER")).toString()});
    }
    return matches;
}

bool isMasterOperator(const Dataset& operators, const QString& name, const QString& password)
{
    const std::vector<OperatorRow> matches = matchingOperators(operators, name, password);
    // One master among the matches is enough, and no match, as with a closed dataset, gives false.
    return std::any_of(matches.begin(), matches.end(),
                       [](const OperatorRow& row) { return row.master == QLatin1String("S"); });
}

} // namespace zelmar
