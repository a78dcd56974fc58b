#pragma once

#include "reports/definitions/ReportValues.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace zelmar {
class Connection;
}

namespace zelmar::reports {

// One ledger row of a client, with its product's columns.
struct ClientExitRow {
    QDate date;
    QString code;
    QString name;
    QString unit;
    QString location; // first 5 characters
    QString history;
    double exits = 0; // 0 for an entry row
    double unitValue = 0;
    QString group;
};

// The client list: six-digit code, "  -  " and the first 20 characters of the name, in code order.
QStringList clientChoices(Connection& connection);
int clientOfChoice(const QString& choice); // its first six characters

// Every ledger row of the client dated in the period (both days included), entries too, by date and then in
// the order written.
std::vector<ClientExitRow> readClientExitRows(Connection& connection, const QDate& from, const QDate& to, int client,
                                              ValueBasis basis);

} // namespace zelmar::reports
