#pragma once

#include <QDate>

#include <functional>

namespace zelmar {

class Connection;

// Told after each product counter written, (done, total); while the rebuild waits for postings under way on
// other workstations it is told (0, 0) about once a second. False cancels the rebuild.
using RebuildProgress = std::function<bool(int done, int total)>;

struct RebuildOutcome {
    bool completed = false; // false: cancelled, and nothing was changed
    int products = 0;       // products whose counter was rebuilt
};

// Sets ESTGERAL of every product to its ledger balance to `date` (rows from 1 January 2001 to the date), in one
// transaction: every counter is rebuilt, or none. The transaction holds the products table for protected write
// (ProtectedWriteTransaction): it starts once the postings under way have committed, so it reads their ledger
// rows, and a posting that comes while it runs waits for its commit and then adds its movement to the rebuilt
// counter. So it runs once, however busy the other workstations are. Throws DatabaseError when the database
// refuses it; nothing is then changed. Call it outside any open transaction of the connection.
RebuildOutcome rebuildStockCounters(Connection& connection, const QDate& date, const RebuildProgress& progress = {});

} // namespace zelmar
