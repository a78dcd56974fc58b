/*
 * Keeps one Firebird attachment behind a named Qt connection and decides, when it is lost, whether
 * the work may be repeated. A loss is first marked in needsReconnect_; the next execute or
 * Transaction calls reconnectIfNeeded, which attaches again. Outside a transaction, execute
 * repeats a read or a statement that failed to prepare; a write that may have arrived fails with
 * changeNotSaved. A Transaction registers itself with its Connection, which enables the reused
 * statements, and these are dropped before it commits or rolls back.
 */
#include "data/Connection.h"

#include "core/TerminationSignals.h"
#include "data/DatabaseError.h"
#include "data/EmbeddedLock.h"
#include "data/FieldInfo.h"
#include "data/FirebirdHandle.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlRecord>

namespace zelmar {

namespace {

// Numbers the Qt connection names (zelmar-0, zelmar-1, ...), since adding a second connection
// under the same name would replace the first.
QAtomicInt connectionCounter;
// How long the client library's shutdown waits for the attachments to end.
constexpr unsigned int kShutdownWaitMs = 5000;

void bindAll(QSqlQuery& query, const QVariantMap& params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
}

// Judges by the first word alone. Text that opens with anything else, even a comment before a
// SELECT, counts as writing, which errs towards not repeating it.
bool onlyReads(const QString& sql)
{
    const QString text = sql.trimmed();
    return text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)
           || text.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive);
}

// Takes the type and subtype codes that tableFields reads from RDB$FIELDS. The subtype matters for
// 261 alone, and an unlisted code gives Other rather than an error.
FieldKind kindOf(int firebirdType, int subType)
{
    switch (firebirdType) {
    case 7: case 8: case 16: return FieldKind::Integer;
    case 10: case 11: case 27: return FieldKind::Float;
    case 14: case 37: case 40: return FieldKind::Text;
    case 12: return FieldKind::Date;
    case 13: return FieldKind::Time;
    case 35: return FieldKind::Timestamp;
    case 261: return subType == 1 ? FieldKind::TextBlob : FieldKind::Blob;
    default: return FieldKind::Other;
    }
}

// A driver handle is a number on 64-bit builds and a pointer on 32-bit ones.
template <typename Handle> quintptr numberOf(Handle handle)
{
    if constexpr (std::is_pointer_v<Handle>)
        return reinterpret_cast<quintptr>(handle);
    else
        return quintptr(handle);
}

// Undoes numberOf, so that a StatementCanceller can carry the handle as a plain number.
template <typename Handle> Handle handleFrom(quintptr number)
{
    if constexpr (std::is_pointer_v<Handle>)
        return reinterpret_cast<Handle>(number);
    else
        return Handle(number);
}

} // namespace

Connection::Connection() : name_(QStringLiteral("zelmar-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
    useEmbeddedLockFolder();
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(name_);
}

void Connection::open()
{
    QString error;
    if (!tryOpen(&error))
        throw DatabaseError(error);
}

bool Connection::tryOpen(QString* errorText)
{
    QSqlDatabase db = database();
    // Qt uses the name, user and password when it opens, so an open attachment has to end before
    // changed ones count.
    if (db.isOpen())
        db.close();
    db.setDatabaseName(databaseName_);
    db.setUserName(userName_);
    db.setPassword(password_);
    if (db.open()) {
        // Cleared on success only: after a failed attempt a mark already set remains, and the next
        // statement tries again.
        needsReconnect_ = false;
        // The client library takes SIGTERM and SIGINT on its first attachment and would end every attachment
        // at once, a posting under way included.
        TerminationSignals::reclaim();
        return true;
    }
    if (errorText)
        *errorText = DatabaseError::from(db.lastError()).engineText();
    return false;
}

void Connection::close()
{
    // Prepared queries belong to the driver's open connection and have to go before it closes.
    statements_.clear();
    needsReconnect_ = false;
    QSqlDatabase db = database();
    if (!db.isValid() || !db.isOpen())
        return;
    // After a termination signal the embedded engine's detach does not come back (it loops over its monitoring
    // file); the client library's own shutdown ends every attachment of the program at once, which is what
    // an ending program needs.
    if (TerminationSignals::requested())
        fb_shutdown(kShutdownWaitMs, fb_shutrsn_app_stopped);
    db.close();
}

// For an attachment that is dead or whose transaction is in an unknown state. Aborting the client
// side first spares db.close() an ordinary detach, and the mark, set even when the database is
// already closed, makes the next use attach again.
void Connection::abandonAttachment()
{
    statements_.clear();
    needsReconnect_ = true;
    QSqlDatabase db = database();
    if (!db.isValid() || !db.isOpen())
        return;
    if (isc_db_handle attachment = attachmentHandle(db)) {
        ISC_STATUS_ARRAY status;
        fb_cancel_operation(status, &attachment, fb_cancel_abort);
    }
    db.close();
}

namespace {
// The status is not read, so a cancel that finds nothing running passes silently.
void cancelOperation(quintptr attachmentNumber, int kind)
{
    if (attachmentNumber == 0)
        return;
    isc_db_handle attachment = handleFrom<isc_db_handle>(attachmentNumber);
    ISC_STATUS_ARRAY status;
    fb_cancel_operation(status, &attachment, kind);
}
} // namespace

void StatementCanceller::cancel() const { cancelOperation(attachment_, fb_cancel_raise); }

void StatementCanceller::abort() const { cancelOperation(attachment_, fb_cancel_abort); }

// Copies the handle out as a number, so the other thread need not touch the QSqlDatabase, which Qt
// ties to its own thread. A closed connection or a handle of another type gives a canceller that
// does nothing; the type check must precede the cast.
StatementCanceller Connection::canceller() const
{
    StatementCanceller canceller;
    const QSqlDatabase db = database();
    if (!db.isValid() || !db.isOpen())
        return canceller;
    const QVariant handle = db.driver()->handle();
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>())
        return canceller;
    canceller.attachment_ = numberOf(*static_cast<const isc_db_handle*>(handle.constData()));
    return canceller;
}

// Both refusals leave needsReconnect_ set, so further execute calls meet the same check. Inside a
// transaction they keep failing until it ends; after that the next one attaches again.
void Connection::reconnectIfNeeded()
{
    if (!needsReconnect_)
        return;
    if (stayClosed_ && stayClosed_->load())
        throw DatabaseError(QStringLiteral("connection ended on purpose"));
    // The open transaction went with the attachment; its owner must see it fail, not carry on in a new one.
    if (transaction_)
        throw changeNotSaved(DatabaseError(QStringLiteral("connection lost")));
    // The dead attachment is aborted here because tryOpen would close it in the ordinary way.
    abandonAttachment();
    QString error;
    if (!tryOpen(&error))
        throw connectionNotRestored(error);
}

// Unlike execute, repeats nothing: a row fetch or a step of a transaction was under way, and what
// came before it went with the attachment.
void Connection::fail(const QSqlError& error)
{
    const DatabaseError databaseError = DatabaseError::from(error);
    if (!databaseError.isConnectionLost())
        throw databaseError;
    needsReconnect_ = true;
    throw changeNotSaved(databaseError);
}

void Connection::reopen()
{
    close();
    open();
}

bool Connection::isOpen() const { return database().isOpen(); }

// A SELECT that loses the connection on attempt 1 sets the mark, and the loop attaches again and
// runs it once more; a second loss throws connectionNotRestored. An UPDATE lost in exec throws
// changeNotSaved at once, since the server may have committed it, but one lost in prepare never
// ran and is repeated. Inside a transaction neither is repeated.
QSqlQuery Connection::execute(const QString& sql, const QVariantMap& params)
{
    for (int attempt = 1;; ++attempt) {
        reconnectIfNeeded();
        QSqlQuery query(database());
        // Keeps the driver from caching rows; callers can only step forwards.
        query.setForwardOnly(true);
        const bool prepared = query.prepare(sql);
        if (prepared) {
            bindAll(query, params);
            if (query.exec())
                return query;
        }
        const DatabaseError error = DatabaseError::from(query.lastError());
        if (!error.isConnectionLost())
            throw error;
        needsReconnect_ = true;
        const bool nothingWritten = !prepared || onlyReads(sql);
        if (transaction_ || !nothingWritten)
            throw changeNotSaved(error);
        if (attempt > 1)
            throw connectionNotRestored(error.engineText());
    }
}

QSqlQuery& Connection::reusedStatement(const QString& sql)
{
    // Without a transaction there would be no transactionEnding to drop the prepared query.
    if (!transaction_)
        throw ZelmarError(QStringLiteral("A reused statement needs an open transaction"));
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        QSqlQuery query(database());
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            fail(query.lastError());
        found = statements_.emplace(sql, std::move(query)).first;
    }
    // An unordered_map does not move its elements as it grows, so references handed out earlier
    // hold until the map is cleared.
    return found->second;
}

QSqlQuery& Connection::executeReused(const QString& sql, const QVariantMap& params)
{
    QSqlQuery& query = reusedStatement(sql);
    bindAll(query, params);
    if (!query.exec())
        fail(query.lastError());
    return query;
}

// values[0] goes to the first "?", so the list must have one value for each placeholder, in order.
QSqlQuery& Connection::executeReusedInOrder(const QString& sql, const std::vector<QVariant>& values)
{
    QSqlQuery& query = reusedStatement(sql);
    for (int i = 0; i < int(values.size()); ++i)
        query.bindValue(i, values[size_t(i)]);
    if (!query.exec())
        fail(query.lastError());
    return query;
}

void Connection::transactionStarted(Transaction* transaction) { transaction_ = transaction; }

// Statements are let go while their transaction is still open.
void Connection::transactionEnding(Transaction* transaction)
{
    // A Transaction that is not the registered one must not unregister another or drop its
    // statements.
    if (transaction_ != transaction)
        return;
    statements_.clear();
    transaction_ = nullptr;
}

QVariant Connection::scalar(const QString& sql, const QVariantMap& params)
{
    QSqlQuery query = execute(sql, params);
    QVariant result;
    if (query.next())
        result = query.value(0);
    // The driver may only report a conflict or conversion failure when the row is fetched.
    if (query.lastError().isValid())
        fail(query.lastError());
    // Only one row was fetched, so the cursor is released here instead of by reading to the end.
    query.finish();
    return result;
}

// A generator's name cannot be bound as a parameter, so it is joined into the text and must be a
// plain identifier. The statement starts with SELECT, so execute may repeat it after a lost
// connection; at worst that skips a number, as generators do not roll back.
int Connection::drawId(const QString& generator)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    Q_ASSERT(identifier.match(generator).hasMatch());
    const QVariant value = scalar(QStringLiteral("SELECT GEN_ID(") + generator + QStringLiteral(",1) AS teste FROM GeraID"));
    if (!value.isValid())
        throw ZelmarError(QStringLiteral("'' is not a valid integer value"));
    return value.toInt();
}

// Cached under the upper-cased name, the form in which the system tables hold unquoted names, so
// "empresa" and "EMPRESA" share an entry. The cache outlives close() and reopen(): a column added
// later is not seen by this Connection. The returned reference holds as long as the Connection,
// since nothing is erased from the map.
const std::vector<FieldInfo>& Connection::tableFields(const QString& table)
{
    const QString key = table.toUpper();
    auto found = tableFields_.find(key);
    if (found != tableFields_.end())
        return found->second;
    QSqlQuery query = execute(QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_SUB_TYPE "
        "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "WHERE RF.RDB$RELATION_NAME = :TABLENAME ORDER BY RF.RDB$FIELD_POSITION"),
        {{QStringLiteral("TABLENAME"), key}});
    std::vector<FieldInfo> fields;
    while (query.next())
        fields.push_back({query.value(0).toString(), kindOf(query.value(1).toInt(), query.value(3).toInt()),
                          query.value(2).toInt()});
    query.finish();
    // The system query succeeds for an unknown table and just gives no rows; nothing is cached
    // then.
    if (fields.empty())
        throw DatabaseError(QStringLiteral("Table unknown\n%1").arg(key));
    return tableFields_.emplace(key, std::move(fields)).first->second;
}

Transaction::Transaction(Connection& connection) : connection_(connection)
{
    connection_.reconnectIfNeeded();
    if (!connection_.database().transaction()) {
        // Nothing is written yet: a lost connection is made again once.
        const DatabaseError error = DatabaseError::from(connection_.database().lastError());
        if (!error.isConnectionLost())
            throw error;
        // reconnectIfNeeded does nothing without this mark. It may still refuse, when the
        // attachment was ended on purpose.
        connection_.needsReconnect_ = true;
        connection_.reconnectIfNeeded();
        if (!connection_.database().transaction())
            connection_.fail(connection_.database().lastError());
    }
    // Registered only once the start succeeded: a constructor that throws gets no destructor call,
    // and the Connection would keep a pointer to a dead object.
    active_ = true;
    connection_.transactionStarted(this);
}

// Without effect after commit() or rollback(), which both clear active_.
Transaction::~Transaction() { rollback(); }

// active_ is cleared before the attempt, so the destructor does not roll back after a failed
// commit; ending the attachment makes the server do that, and the next statement attaches again.
void Transaction::commit()
{
    QSqlDatabase db = connection_.database();
    active_ = false;
    connection_.transactionEnding(this);
    if (db.commit())
        return;
    // Copied before abandonAttachment closes the database, which could replace the last error.
    const DatabaseError error = DatabaseError::from(db.lastError());
    // The driver lets go of a transaction whose commit failed, but the server keeps it open, locks and all,
    // for as long as the attachment lives.
    connection_.abandonAttachment();
    if (error.isConnectionLost())
        throw changeNotSaved(error);
    throw error;
}

// A rollback that fails leaves the transaction's state unknown: the attachment is not used again.
void Transaction::rollback()
{
    if (!active_)
        return;
    active_ = false;
    connection_.transactionEnding(this);
    if (!connection_.database().rollback())
        connection_.abandonAttachment();
}

} // namespace zelmar
