#pragma once

class QObject;

namespace zelmar {

class Connection;
class Dataset;

// The ledger rows of one product (parameter CODIGO) with every column, in posting order, to correct or delete
// them by ID. Not open yet.
Dataset* ledgerRowsToCorrect(Connection& connection, QObject* parent);

} // namespace zelmar
