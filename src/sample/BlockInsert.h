#pragma once

#include <QString>
#include <QVariant>

#include <span>
#include <vector>

namespace zelmar {

class Connection;

// A column of a BlockInsert: its name and the type its values arrive in.
struct InsertColumn {
    const char* name;
    const char* type;
};

// Rows of one table written many to a statement: one EXECUTE BLOCK whose parameters carry a block of rows and
// whose body inserts them, so that the statement's own cost, most of a single row's, is paid once per block.
// A text parameter may fill a text blob column. Runs in the connection's open transaction.
class BlockInsert {
public:
    BlockInsert(Connection& connection, const char* table, std::span<const InsertColumn> columns, int rowsPerBlock);

    // One row's values, in the order of the columns; written once a block is full.
    void add(std::span<const QVariant> row);
    // Writes the rows short of a whole block.
    void flush();

private:
    QString statementFor(int rows) const;

    Connection& connection_;
    QString table_;
    std::span<const InsertColumn> columns_;
    int rowsPerBlock_;
    QString block_;
    std::vector<QVariant> pending_;
};

} // namespace zelmar
