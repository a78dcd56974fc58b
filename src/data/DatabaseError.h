#pragma once

#include "core/ZelmarError.h"

#include <QSqlError>
#include <QStringList>

namespace zelmar {

// A failure reported by the database, with the database's own message text.
class DatabaseError : public ZelmarError {
public:
    using ZelmarError::ZelmarError;
    static DatabaseError from(const QSqlError& error);
    // Firebird's lock conflict: another transaction changed the row first.
    bool isUpdateConflict() const;
    // The attachment is gone: server restarted or stopped, network cut, connection killed.
    bool isConnectionLost() const;
};

// What the user reads when the connection went while a change was on its way: the change is not in the database.
DatabaseError changeNotSaved(const DatabaseError& cause);
// Why the database refused a write, in the shop's words, from its message; empty when there is no plainer way
// to say it than the database's own text.
QString refusalInWords(const QString& databaseText);

// Whether a message of the database or of its tools names one of the phrases, case ignored.
bool mentionsAny(const QString& message, const QStringList& phrases);

// What the user reads when the connection cannot be made again.
DatabaseError connectionNotRestored(const QString& databaseText);

} // namespace zelmar
