#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "data/FieldInfo.h"

#include <map>
#include <vector>

namespace zelmar {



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

    void open();                    // throws DatabaseError
    bool tryOpen(QString* errorText = nullptr);
    void close();
    void reopen();
    bool isOpen() const;

    QSqlDatabase database() const { return QSqlDatabase::database(name_, false); }

    // Runs a fixed statement with named parameters (":NAME"); SELECTs are read to the end, so their transaction closes.
    QSqlQuery execute(const QString& sql, const QVariantMap& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});

    // Draws the next value of a generator through the one-row GeraID query.
    int drawId(const QString& generator);

    // Column names, types and widths of a table, read once from the system tables.
    const std::vector<FieldInfo>& tableFields(const QString& table);

private:
    QString name_;
    QString databaseName_;
    QString password_;
    std::map<QString, std::vector<FieldInfo>> tableFields_;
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

} // namespace zelmar
