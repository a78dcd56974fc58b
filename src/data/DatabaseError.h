#pragma once

#include "core/ZelmarError.h"

#include <QSqlError>
#include <QStringList>

namespace zelmar {

// A failure reported by the database: the database's own message text, and, where there are some, words in
// Portuguese that say the cause and what to do. The text shown is the words, then the database's message.
class DatabaseError : public ZelmarError {
public:
    explicit DatabaseError(const QString& engineText) : DatabaseError(QString(), engineText) {}
    DatabaseError(const QString& words, const QString& engineText);
    // The driver's error; a lost connection and a refused permission get their words.
    static DatabaseError from(const QSqlError& error);
    const QString& words() const { return words_; }
    const QString& engineText() const { return engineText_; }
    // Firebird's lock conflict: another transaction changed the row first.
    bool isUpdateConflict() const;
    // The attachment is gone: server restarted or stopped, network cut, connection killed.
    bool isConnectionLost() const;
    // The database user may not read or write that table (a workstation's user on a database not made for it).
    bool isPermissionRefused() const;

private:
    QString words_;
    QString engineText_;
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
