#pragma once

#include <QString>

#include <vector>

namespace zelmar {

class Connection;

// A product whose running counter (PRODUTOS.ESTGERAL) is not the balance of its ledger rows.
struct CounterMismatch {
    QString code;
    QString name;
    double counter = 0; // ESTGERAL, unset counts as 0
    double ledger = 0;  // entries less exits of every ESTFIC row of the code, whatever its date
};

// Every product whose counter differs from its full ledger balance, in code order, read in one statement.
std::vector<CounterMismatch> countersOffLedger(Connection& connection);

} // namespace zelmar
