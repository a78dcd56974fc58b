#pragma once

#include <QString>

namespace zelmar {
class Connection;
}

namespace zelmar::test {

// Opens `connection` on the test database at `database` with the installation's database password: another
// attachment to the shop a test works on, as another workstation or thread has.
void openDatabase(Connection& connection, const QString& database);

// The attachment a connection works through, as the monitoring tables name it.
qint64 attachmentOf(Connection& connection);

// Waits, through a connection of its own, until the attachment is running a statement on `table` while the
// caller holds a row of that table the statement needs: the statement then waits for the caller's
// transaction to end. Each look is its own transaction, since the monitoring tables stand still within one.
// False when kEventLimit passes first.
bool waitUntilWaitingForRow(const QString& database, qint64 attachment, const QString& table);

} // namespace zelmar::test
