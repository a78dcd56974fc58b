#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace zelmar {

class Connection;

// A transaction that holds tables for protected write: other transactions go on reading them, and one that
// would write to them waits until this one ends. It starts only once the transactions already writing to them
// have ended, and takes its snapshot after that, so nothing another workstation does can conflict with its
// own writes to them.
//
// The Qt driver starts every transaction with the server's defaults, so this one is started on the
// connection's attachment through the client library and runs statements of its own: the connection's
// statements stay outside it. Parameter values are integers, numbers and dates; columns are read as integers,
// numbers, dates and text. Throws DatabaseError when the database refuses a statement; a commit or rollback
// that fails ends the attachment, so the server lets the tables go.
class ProtectedWriteTransaction {
public:
    // Starts it, waiting at most `waitSeconds` (1 or more) for the transactions writing to the tables;
    // nullptr when they still were. Call it outside any open transaction of the connection.
    static std::unique_ptr<ProtectedWriteTransaction> tryStart(Connection& connection, const QStringList& tables,
                                                               int waitSeconds);
    ~ProtectedWriteTransaction(); // rolls back unless committed
    ProtectedWriteTransaction(const ProtectedWriteTransaction&) = delete;
    ProtectedWriteTransaction& operator=(const ProtectedWriteTransaction&) = delete;

    // Runs a statement with named parameters (":NAME"); prepared on its first use and reused after.
    void execute(const QString& sql, const QVariantMap& params = {});
    // Runs a SELECT the same way and hands each row to `row`, in column order (NULL as an invalid QVariant).
    void forEachRow(const QString& sql, const QVariantMap& params, const std::function<void(const QVariantList&)>& row);

    void commit();
    void rollback();

private:
    struct State; // the client library's handles and the prepared statements
    ProtectedWriteTransaction(Connection& connection, std::unique_ptr<State> state);
    void end(bool commit);

    Connection& connection_;
    std::unique_ptr<State> state_;
};

} // namespace zelmar
