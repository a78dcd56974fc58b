#pragma once

#include <QDate>

#include <functional>

namespace zelmar {

class Connection;

// Told after each product counter written, (done, total); false cancels the rebuild.
using RebuildProgress = std::function<bool(int done, int total)>;

struct RebuildOutcome {
    bool completed = false; // false: cancelled, and nothing was changed
    int products = 0;       // products whose counter was rebuilt
    int attempts = 0;       // transactions it took
};

// Sets ESTGERAL of every product to its ledger balance to `date` (rows from 1 January 2001 to the date), in one
// transaction: every counter is rebuilt, or none. Every product row is locked before the ledger is read, so a
// posting from another workstation either committed before the reading (it is counted) or waits for the
// rebuild's commit and then adds its movement to the rebuilt counter; when a posting slips in between the
// transaction's start and its lock, the whole rebuild starts again. Throws DatabaseError when the database
// refuses it or it still conflicts after maxAttempts; nothing is then changed. Call it outside any open
// transaction of the connection.
RebuildOutcome rebuildStockCounters(Connection& connection, const QDate& date, const RebuildProgress& progress = {},
                                    int maxAttempts = 50);

} // namespace zelmar
