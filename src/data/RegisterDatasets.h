#pragma once

class QObject;

namespace zelmar {

class Connection;
class Dataset;

// The rows of the master-data registers, each returned open, owned by `parent` and in the order its window
// lists them.

// Clients and suppliers, editable, in code order; a new row takes its ID from the table's generator.
Dataset* openClients(Connection& connection, QObject* parent);
Dataset* openSuppliers(Connection& connection, QObject* parent);

// Read-only lists to pick a client (in code order) or a supplier (in name order) from.
Dataset* openClientsToPick(Connection& connection, QObject* parent);
Dataset* openSuppliersToPick(Connection& connection, QObject* parent);

// Product groups and cost centres, editable, in code order; a new row takes its ID from the table's generator.
Dataset* openGroups(Connection& connection, QObject* parent);
Dataset* openCostCentres(Connection& connection, QObject* parent);

// The table of the single company row.
Dataset* openCompany(Connection& connection, QObject* parent);

} // namespace zelmar
