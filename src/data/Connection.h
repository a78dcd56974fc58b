#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "data/FieldInfo.h"

#include <atomic>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zelmar {

class ProtectedWriteTransaction;
class Transaction;

// Stops the statement under way on one attachment, from any thread, for as long as the attachment lasts.
class StatementCanceller {
public:
    void cancel() const;
    // Lets go of the attachment on this side at once, whatever the server is doing: the statement under way
    // fails as if the connection were lost.
    void abort() const;

private:
    friend class Connection;
    quintptr attachment_ = 0; // the driver's attachment handle; 0: none
};

// The one database connection (auto-commit outside an explicit transaction).
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void setDatabaseName(const QString& name) { databaseName_ = name; }
    const QString& databaseName() const { return databaseName_; }
    void setPassword(const QString& password) { password_ = password; }
    const QString& password() const { return password_; }
    // The database user; SYSDBA unless the installation names a workstation user.
    void setUserName(const QString& user) { userName_ = user; }
    const QString& userName() const { return userName_; }

    void open();                    // throws DatabaseError
    bool tryOpen(QString* errorText = nullptr);
    void close();
    void reopen();
    bool isOpen() const;
    // Set when the database reported the attachment gone or a transaction could not be ended: the next
    // statement or transaction first makes a fresh attachment.
    bool needsReconnect() const { return needsReconnect_; }

    QSqlDatabase database() const { return QSqlDatabase::database(name_, false); }
    // For another thread to stop what this attachment runs; taken on the connection's own thread.
    StatementCanceller canceller() const;
    // For an attachment another thread may end on purpose (a cancelled read aside): once `ended` is set, a lost
    // attachment is not made again, so a read is not repeated on a fresh one.
    void stayClosedOnceSet(const std::atomic<bool>& ended) { stayClosed_ = &ended; }

    // Runs a fixed statement with named parameters (":NAME"); SELECTs are read to the end, so their transaction closes.
    // When the connection was lost, a statement that cannot have reached the database (it failed before it
    // ran, or it only reads) is run once more on a fresh attachment outside a transaction; anything else
    // throws changeNotSaved.
    QSqlQuery execute(const QString& sql, const QVariantMap& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});

    // Inside a Transaction: runs the statement prepared for this text in that transaction, prepared on its
    // first use and reused after (the driver ties a prepared statement to the transaction it was prepared
    // in). The query stays the connection's until the transaction ends: read it before running the same
    // text again. Outside a transaction it throws.
    QSqlQuery& executeReused(const QString& sql, const QVariantMap& params = {});
    // The same with "?" placeholders and the values in their order, for a statement run so many times that
    // naming each value costs more than the row itself.
    QSqlQuery& executeReusedInOrder(const QString& sql, const std::vector<QVariant>& values);
    bool hasTransaction() const { return transaction_ != nullptr; }
    // Runs fn in one transaction, committed when fn returns and rolled back when it throws: a sequence of
    // reads or writes pays for one commit, not one per statement.
    template <typename Fn>
    auto inTransaction(Fn&& fn);

    // Draws the next value of a generator through the one-row GeraID query.
    int drawId(const QString& generator);

    // Column names, types and widths of a table, read once from the system tables.
    const std::vector<FieldInfo>& tableFields(const QString& table);

private:
    friend class ProtectedWriteTransaction;
    friend class Transaction;
    void transactionStarted(Transaction* transaction);
    void transactionEnding(Transaction* transaction);
    void reconnectIfNeeded();
    QSqlQuery& reusedStatement(const QString& sql); // prepared once in the open transaction
    // Ends the attachment at once, whatever transaction it still holds: the server rolls that back.
    void abandonAttachment();
    // A driver error while a statement or transaction was under way: lost connections are noted and worded.
    [[noreturn]] void fail(const QSqlError& error);

    QString name_;
    QString databaseName_;
    QString password_;
    QString userName_ = QStringLiteral("SYSDBA");
    std::map<QString, std::vector<FieldInfo>> tableFields_;
    Transaction* transaction_ = nullptr;
    bool needsReconnect_ = false;
    const std::atomic<bool>* stayClosed_ = nullptr;
    std::unordered_map<QString, QSqlQuery> statements_; // prepared in the open transaction
};

// A database transaction that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    Connection& connection_;
    bool active_ = false;
};

template <typename Fn>
auto Connection::inTransaction(Fn&& fn)
{
    Transaction transaction(*this);
    if constexpr (std::is_void_v<decltype(fn())>) {
        std::forward<Fn>(fn)();
        transaction.commit();
    } else {
        auto result = std::forward<Fn>(fn)();
        transaction.commit();
        return result;
    }
}

} // namespace zelmar
