#pragma once

#include "data/DatabaseRestore.h"

#include <QStringList>

namespace zelmar {

class Connection;

// Brings a database of this system's tables, as the shop's earlier system kept them, to what this system
// needs, and changes nothing else: the operators' password column is widened and every clear-text password
// becomes its hash; the tables this system added (the supplier item links, the received invoice lines), the
// columns it added (an order item's RECEBIDO), the generators, indexes and triggers of the schema that it lacks
// are added (a new generator starts after the largest ID of the table it
// numbers); the help topics become this system's. Returns what it did, one line each; a database that needs
// nothing gives none. Refuses a database that lacks a table of the schema.
QStringList upgradeDatabase(Connection& connection);

// Restores a shop's backup (restoreDatabase's rules) and upgrades it before it takes its place; a failed
// upgrade leaves nothing. Returns what was upgraded.
QStringList importBackup(const RestoreRequest& request, const ProgressLine& progress = {});

} // namespace zelmar
