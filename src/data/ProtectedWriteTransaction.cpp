/*
 * Runs SQL in a transaction that reserves the named tables for writing, through the Firebird
 * client library on the attachment the Connection already has. tryStart() builds the parameter
 * block and starts the transaction; execute() and forEachRow() then prepare each SQL text once,
 * bind values by name and hand on the rows. Prepared statements keep the addresses of the handles
 * in State, so State stays in one place on the heap. A zero transaction handle means ended:
 * further SQL is refused, and ending it again does nothing.
 */
#include "data/ProtectedWriteTransaction.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/FirebirdHandle.h"

#include <QDate>

#include <cstddef>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

namespace zelmar {

namespace {

// A status vector opens with the tag 1 and an error code; a code of 0 there is success, even when
// warnings follow.
bool failed(const ISC_STATUS* status) { return status[0] == 1 && status[1] != 0; }

bool mentionsCode(const ISC_STATUS* status, ISC_STATUS code)
{
    // The vector is a run of tag and value pairs, and the code looked for may stand behind a more
    // general one, so the search goes on to the end tag.
    for (const ISC_STATUS* item = status; *item != isc_arg_end;) {
        const ISC_STATUS kind = *item++;
        if (kind == isc_arg_cstring) { // a length and the text
            item += 2;
            continue;
        }
        if (kind == isc_arg_gds && *item == code)
            return true;
        ++item;
    }
    return false;
}

void check(const ISC_STATUS* status)
{
    if (failed(status))
        throw DatabaseError(firebirdStatusText(status));
}

// Firebird's own statements take "?" placeholders: the names are taken out, in their order.
QByteArray withPlaceholders(const QString& sql, QStringList& names)
{
    // A parameter name starts with a letter or "_", and digits and "$" may follow. "A = :X AND B =
    // ':Y'" becomes "A = ? AND B = ':Y'" with the one name X. A name used twice is listed twice,
    // since each "?" is bound separately.
    const auto partOfName = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    QString text;
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        // A doubled quote inside a literal flips this twice, so the text after it still counts as
        // quoted.
        if (sql[i] == u'\'')
            quoted = !quoted;
        if (quoted || sql[i] != u':' || i + 1 == sql.size() || !(sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            text += sql[i];
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && partOfName(sql[end]))
            ++end;
        names << sql.mid(i + 1, end - i - 1);
        text += u'?';
        i = end - 1;
    }
    return text.toUtf8();
}

// The client library's description of a statement's parameters or columns.
class Descriptor {
public:
    explicit Descriptor(int count) { resize(count); }
    void resize(int count)
    {
        const std::size_t bytes = XSQLDA_LENGTH(std::max(count, 1));
        // Units of max_align_t give the structure its alignment; the division rounds up, so 100
        // bytes in units of 16 take 7. Resizing wipes the old description, and the statement must
        // be described again.
        storage_.assign((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t), std::max_align_t{});
        area()->version = SQLDA_VERSION1;
        area()->sqln = short(std::max(count, 1));
    }
    XSQLDA* area() { return reinterpret_cast<XSQLDA*>(storage_.data()); }
    // sqln is the room offered, sqld the number the library found; beyond the room, entries are
    // not filled in.
    bool tooSmall() { return area()->sqld > area()->sqln; }
    int count() { return area()->sqld; }
    XSQLVAR& at(int i) { return area()->sqlvar[i]; }

private:
    std::vector<std::max_align_t> storage_;
};

// The storage one descriptor entry points to: the value's bytes and its null indicator, which is
// negative for NULL.
struct Buffer {
    std::vector<char> data;
    short null = 0;
};

template <typename T> T readAs(const char* data)
{
    // Copied out because a char buffer need not be aligned for T.
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

QVariant scaled(qlonglong value, short scale)
{
    // Whole numbers stay exact 64-bit integers; a value with decimals becomes a double, so 12345
    // with scale -2 gives 123.45.
    if (scale == 0)
        return value;
    double number = double(value);
    for (short s = scale; s < 0; ++s)
        number /= 10;
    return number;
}

// One prepared statement in the transaction.
class RawStatement {
public:
    RawStatement(isc_db_handle* db, isc_tr_handle* transaction, const QString& sql)
        : transaction_(transaction), parameters_(1), columns_(1)
    {
        ISC_STATUS_ARRAY status{};
        isc_dsql_allocate_statement(status, db, &handle_);
        check(status);
        const QByteArray text = withPlaceholders(sql, names_);
        isc_dsql_prepare(status, transaction_, &handle_, 0, text.constData(), SQL_DIALECT_V6, columns_.area());
        check(status);
        // The descriptors start with room for one entry; a statement with more is described a
        // second time, once there is room for all.
        if (columns_.tooSmall()) {
            columns_.resize(columns_.count());
            isc_dsql_describe(status, &handle_, SQLDA_VERSION1, columns_.area());
            check(status);
        }
        isc_dsql_describe_bind(status, &handle_, SQLDA_VERSION1, parameters_.area());
        check(status);
        if (parameters_.tooSmall()) {
            parameters_.resize(parameters_.count());
            isc_dsql_describe_bind(status, &handle_, SQLDA_VERSION1, parameters_.area());
            check(status);
        }
        // Binding goes by position, so both lists must match one to one. A bare "?" written in the
        // SQL has no name and ends here.
        if (parameters_.count() != names_.size())
            throw DatabaseError(QStringLiteral("Statement parameters do not match their names: ") + sql);
        isCursor_ = isSelect();
        // Sized once, before the addresses below are taken: growing this vector later would leave
        // sqldata and sqlind pointing at freed memory.
        columnBuffers_.resize(std::size_t(columns_.count()));
        for (int i = 0; i < columns_.count(); ++i) {
            XSQLVAR& column = columns_.at(i);
            // The lowest bit of sqltype only says whether NULL is possible. It is masked off to
            // compare types and set again below, so that each column has an indicator.
            const int type = column.sqltype & ~1;
            Buffer& buffer = columnBuffers_[std::size_t(i)];
            // A varying text is preceded by a two-byte length that sqllen leaves out: a sqllen of
            // 120 needs 122 bytes.
            buffer.data.resize(std::size_t(column.sqllen) + (type == SQL_VARYING ? 2 : 0));
            column.sqltype = short(type | 1);
            column.sqldata = buffer.data.data();
            column.sqlind = &buffer.null;
        }
        parameterBuffers_.resize(std::size_t(parameters_.count()));
    }
    ~RawStatement()
    {
        ISC_STATUS_ARRAY status{};
        isc_dsql_free_statement(status, &handle_, DSQL_drop);
    }
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    // Binds, executes and, for a SELECT, reads the cursor to its end. A name absent from `params`
    // is bound as NULL, not reported. Without `row` the rows are still fetched, then dropped.
    void run(const QVariantMap& params, const std::function<void(const QVariantList&)>* row)
    {
        for (int i = 0; i < parameters_.count(); ++i)
            bind(i, params.value(names_[i]));
        ISC_STATUS_ARRAY status{};
        isc_dsql_execute(status, transaction_, &handle_, SQLDA_VERSION1,
                         parameters_.count() > 0 ? parameters_.area() : nullptr);
        check(status);
        if (!isCursor_)
            return;
        // The cursor is closed whatever happens to the rows, so that the statement can run again.
        struct CursorClose {
            isc_stmt_handle* handle;
            ~CursorClose()
            {
                ISC_STATUS_ARRAY closing{};
                isc_dsql_free_statement(closing, handle, DSQL_close);
            }
        } close{&handle_};
        // Fetch returns 0 for a row and 100 after the last one; anything else is an error.
        ISC_STATUS fetched = 0;
        while ((fetched = isc_dsql_fetch(status, &handle_, SQLDA_VERSION1, columns_.area())) == 0) {
            QVariantList values;
            values.reserve(columns_.count());
            for (int i = 0; i < columns_.count(); ++i)
                values << column(i);
            if (row)
                (*row)(values);
        }
        if (fetched != 100)
            check(status);
    }

private:
    bool isSelect()
    {
        ISC_STATUS_ARRAY status{};
        char item = isc_info_sql_stmt_type;
        char answer[16] = {};
        isc_dsql_sql_info(status, &handle_, 1, &item, sizeof answer, answer);
        check(status);
        // The answer is the item's tag, a two-byte length and the value, both little-endian: 4, 0
        // announces four bytes of value.
        if (answer[0] != isc_info_sql_stmt_type)
            return false;
        const short length = short(isc_vax_integer(answer + 1, 2));
        const ISC_LONG type = isc_vax_integer(answer + 3, length);
        return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    }

    void bind(int i, const QVariant& value)
    {
        XSQLVAR& parameter = parameters_.at(i);
        Buffer& buffer = parameterBuffers_[std::size_t(i)];
        parameter.sqlind = &buffer.null;
        // The description may carry the column's scale; left at -2, a bound 5 would be taken as
        // 0.05.
        parameter.sqlscale = 0;
        // Describes the value by its own type instead of the one the server suggested, leaving the
        // conversion to the server. sqldata is set after the resize, which may move the bytes.
        const auto store = [&](short type, const auto& typed) {
            parameter.sqltype = short(type | 1);
            parameter.sqllen = short(sizeof typed);
            buffer.data.resize(sizeof typed);
            std::memcpy(buffer.data.data(), &typed, sizeof typed);
            parameter.sqldata = buffer.data.data();
            buffer.null = 0;
        };
        if (!value.isValid() || value.isNull()) {
            // NULL still needs a valid type and data pointer; the indicator is set afterwards
            // because store() clears it.
            store(SQL_INT64, ISC_INT64(0));
            buffer.null = -1;
            return;
        }
        switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Bool: store(SQL_INT64, ISC_INT64(value.toLongLong())); return;
        case QMetaType::Double: store(SQL_DOUBLE, value.toDouble()); return;
        case QMetaType::QDate: {
            const QDate date = value.toDate();
            std::tm parts{};
            // std::tm counts years from 1900 and months from 0: 5 March 2024 is 124, 2, 5.
            parts.tm_year = date.year() - 1900;
            parts.tm_mon = date.month() - 1;
            parts.tm_mday = date.day();
            ISC_DATE encoded = 0;
            isc_encode_sql_date(&parts, &encoded);
            store(SQL_TYPE_DATE, encoded);
            return;
        }
        // Text lands here too: only whole numbers, doubles, dates and NULL can be bound.
        default:
            throw DatabaseError(QStringLiteral("A value of type %1 cannot be a parameter here: %2")
                                    .arg(QString::fromLatin1(value.typeName()), names_[i]));
        }
    }

    QVariant column(int i)
    {
        XSQLVAR& column = columns_.at(i);
        if (*column.sqlind < 0)
            return {};
        const char* data = column.sqldata;
        switch (column.sqltype & ~1) {
        // A fixed-length text keeps the blanks that pad it to its full length.
        case SQL_TEXT: return QString::fromUtf8(data, column.sqllen);
        case SQL_VARYING: return QString::fromUtf8(data + 2, readAs<short>(data));
        case SQL_SHORT: return scaled(readAs<short>(data), column.sqlscale);
        case SQL_LONG: return scaled(readAs<ISC_LONG>(data), column.sqlscale);
        case SQL_INT64: return scaled(readAs<ISC_INT64>(data), column.sqlscale);
        case SQL_FLOAT: return double(readAs<float>(data));
        case SQL_DOUBLE: return readAs<double>(data);
        case SQL_BOOLEAN: return readAs<FB_BOOLEAN>(data) != FB_FALSE;
        case SQL_TYPE_DATE: {
            ISC_DATE encoded = readAs<ISC_DATE>(data);
            std::tm parts{};
            isc_decode_sql_date(&encoded, &parts);
            return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
        }
        default: return {}; // times and blobs are not read here
        }
    }

    isc_tr_handle* transaction_;
    isc_stmt_handle handle_ = 0;
    // One name per placeholder, in the order of the parameters.
    QStringList names_;
    Descriptor parameters_;
    Descriptor columns_;
    std::vector<Buffer> parameterBuffers_;
    std::vector<Buffer> columnBuffers_;
    bool isCursor_ = false;
};

// The transaction's parameters: a snapshot taken once the tables are held, waiting for them at most a while.
std::vector<char> reservingParameters(const QStringList& tables, int waitSeconds)
{
    std::vector<char> tpb{isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait, isc_tpb_lock_timeout, 4};
    // At least one second, so 0 or a negative wait becomes 1. The four bytes for 300 are 44, 1, 0,
    // 0.
    const quint32 seconds = quint32(std::max(waitSeconds, 1));
    for (int shift = 0; shift < 32; shift += 8) // little-endian, as the client library reads numbers
        tpb.push_back(char((seconds >> shift) & 0xFF));
    for (const QString& table : tables) {
        // Unquoted table names are stored in upper case, and the name must match the stored one.
        // Its length goes into a single byte.
        const QByteArray name = table.toUpper().toUtf8();
        tpb.push_back(isc_tpb_lock_write);
        tpb.push_back(char(name.size()));
        tpb.insert(tpb.end(), name.cbegin(), name.cend());
        // Protected lets other transactions read the table but not write to it; the mode must
        // follow the name it belongs to.
        tpb.push_back(isc_tpb_protected);
    }
    return tpb;
}

} // namespace

struct ProtectedWriteTransaction::State {
    isc_db_handle attachment = 0;
    isc_tr_handle transaction = 0;
    // Keyed by the exact SQL text. A row callback must not run the text being read, as it would
    // reach the same statement with its cursor still open.
    std::map<QString, std::unique_ptr<RawStatement>> statements;

    RawStatement& statement(const QString& sql)
    {
        auto found = statements.find(sql);
        if (found == statements.end())
            found = statements.emplace(sql, std::make_unique<RawStatement>(&attachment, &transaction, sql)).first;
        return *found->second;
    }
};

// Returns null when the tables stay locked by others past the wait, so the caller can try later;
// every other failure throws.
std::unique_ptr<ProtectedWriteTransaction>
ProtectedWriteTransaction::tryStart(Connection& connection, const QStringList& tables, int waitSeconds)
{
    // Comes before the handle is copied, since a reconnection would leave the copy stale.
    connection.reconnectIfNeeded();
    auto state = std::make_unique<State>();
    state->attachment = attachmentHandle(connection.database());
    if (!state->attachment)
        throw DatabaseError(QStringLiteral("invalid database handle (no active connection)"));
    std::vector<char> tpb = reservingParameters(tables, waitSeconds);
    ISC_STATUS_ARRAY status{};
    isc_start_transaction(status, &state->transaction, 1, &state->attachment, static_cast<unsigned short>(tpb.size()),
                          tpb.data());
    if (failed(status)) {
        if (mentionsCode(status, isc_lock_timeout) || mentionsCode(status, isc_lock_conflict))
            return nullptr;
        const DatabaseError error(firebirdStatusText(status));
        if (error.isConnectionLost())
            connection.needsReconnect_ = true;
        throw error;
    }
    return std::unique_ptr<ProtectedWriteTransaction>(new ProtectedWriteTransaction(connection, std::move(state)));
}

ProtectedWriteTransaction::ProtectedWriteTransaction(Connection& connection, std::unique_ptr<State> state)
    : connection_(connection), state_(std::move(state))
{}

// Rolls back whatever was not committed; after a successful commit the library has zeroed the
// handle and this does nothing.
ProtectedWriteTransaction::~ProtectedWriteTransaction() { end(false); }

void ProtectedWriteTransaction::execute(const QString& sql, const QVariantMap& params) { forEachRow(sql, params, {}); }

void ProtectedWriteTransaction::forEachRow(const QString& sql, const QVariantMap& params,
                                           const std::function<void(const QVariantList&)>& row)
{
    if (!state_->transaction)
        throw DatabaseError(QStringLiteral("The transaction has ended: ") + sql);
    try {
        state_->statement(sql).run(params, row ? &row : nullptr);
    } catch (const DatabaseError& error) {
        // Other errors leave the transaction open, and the caller decides whether to go on or roll
        // back.
        if (!error.isConnectionLost())
            throw;
        connection_.needsReconnect_ = true;
        throw changeNotSaved(error);
    }
}

void ProtectedWriteTransaction::commit() { end(true); }

void ProtectedWriteTransaction::rollback() { end(false); }

void ProtectedWriteTransaction::end(bool commit)
{
    if (!state_->transaction)
        return;
    state_->statements.clear(); // let go while the transaction is still open
    ISC_STATUS_ARRAY status{};
    if (commit)
        isc_commit_transaction(status, &state_->transaction);
    else
        isc_rollback_transaction(status, &state_->transaction);
    if (!failed(status))
        return;
    // The server may still hold the transaction and the tables with it: only ending the attachment frees them.
    state_->transaction = 0;
    const DatabaseError error(firebirdStatusText(status));
    connection_.abandonAttachment();
    // A failed rollback is not reported: the changes were never committed, and the destructor,
    // which must not throw, comes this way too.
    if (!commit)
        return;
    if (error.isConnectionLost())
        throw changeNotSaved(error);
    throw error;
}

} // namespace zelmar
