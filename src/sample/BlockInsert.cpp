/*
 * Gathers rows and inserts them many at a time through one EXECUTE BLOCK statement with a
 * parameter for each value. The statement for a full block is built once and used again for each
 * one; a remainder gets a shorter statement of its own. Rows that do not fill a block wait until
 * flush, which has to follow the last add.
 */
#include "sample/BlockInsert.h"

#include "data/Connection.h"

#include <QStringList>

namespace zelmar {

BlockInsert::BlockInsert(Connection& connection, const char* table, std::span<const InsertColumn> columns,
                         int rowsPerBlock)
    : connection_(connection), table_(QString::fromLatin1(table)), columns_(columns), rowsPerBlock_(rowsPerBlock),
      block_(statementFor(rowsPerBlock))
{
    pending_.reserve(std::size_t(rowsPerBlock) * columns.size());
}

void BlockInsert::add(std::span<const QVariant> row)
{
    Q_ASSERT(row.size() == columns_.size());
    pending_.insert(pending_.end(), row.begin(), row.end());
    // With 50 rows of 3 columns to a block, the 150th value sends it.
    if (pending_.size() == std::size_t(rowsPerBlock_) * columns_.size()) {
        connection_.executeReusedInOrder(block_, pending_);
        pending_.clear();
    }
}

void BlockInsert::flush()
{
    if (pending_.empty())
        return;
    // Only whole rows are added, so the division is exact: 60 values in 3 columns make 20 rows.
    connection_.executeReusedInOrder(statementFor(int(pending_.size() / columns_.size())), pending_);
    pending_.clear();
}

// EXECUTE BLOCK (R0_0 INTEGER = ?, R0_1 ...) AS BEGIN INSERT INTO T (A, B) VALUES (:R0_0, :R0_1); ... END
QString BlockInsert::statementFor(int rows) const
{
    QStringList names;
    for (const InsertColumn& column : columns_)
        names << QLatin1StringView(column.name);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(table_, names.join(QStringLiteral(", ")));
    QStringList parameters;
    QString body;
    for (int row = 0; row < rows; ++row) {
        QStringList values;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            // Parameters run row by row and, within a row, column by column, the same order in
            // which add appends the values.
            const QString name = QStringLiteral("R%1_%2").arg(row).arg(c);
            parameters << name + u' ' + QLatin1StringView(columns_[c].type) + QStringLiteral(" = ?");
            values << u':' + name;
        }
        body += insert + values.join(QStringLiteral(", ")) + QStringLiteral(");\n");
    }
    return QStringLiteral("EXECUTE BLOCK (%1)\nAS BEGIN\n%2END").arg(parameters.join(QStringLiteral(", ")), body);
}

} // namespace zelmar
