#pragma once

#include <QString>

#include <vector>

class QObject;

namespace zelmar {

class Connection;
class Dataset;

// What a matching operator row hands to the session.
struct OperatorRow {
    QString name;   // NOME as stored
    int rights = 0; // CODVEND; empty counts as 0
    QString master; // MASTER
};

// The operator rows (TESSINA) that a login or an authorisation matches against: read-only, in table order.
// Not open yet, so that the window decides how a failure to open it is shown.
Dataset* operatorList(Connection& connection, QObject* parent);

// The rows of an open TESSINA dataset, in its order, whose name (trimmed, in capitals) equals the typed name and
// whose stored hash verifies the typed password. A closed dataset has none.
std::vector<OperatorRow> matchingOperators(const Dataset& operators, const QString& name, const QString& password);
// Whether one of those rows is a master operator's (MASTER "S"): what a ledger correction asks for.
bool isMasterOperator(const Dataset& operators, const QString& name, const QString& password);

} // namespace zelmar
