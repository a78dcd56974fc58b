#pragma once

#include <QString>

#include <vector>

namespace zelmar {

class Dataset;

// What a matching operator row hands to the session.
struct OperatorRow {
    QString name;   // NOME as stored
    int rights = 0; // CODVEND; empty counts as 0
    QString master; // MASTER
};

// The rows of an open TESSINA dataset, in its order, whose name (trimmed, in capitals) equals the typed name and
// whose stored hash verifies the typed password. A closed dataset has none.
std::vector<OperatorRow> matchingOperators(const Dataset& operators, const QString& name, const QString& password);

} // namespace zelmar
