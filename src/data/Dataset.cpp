// Reading a dataset's rows, its cursor and the values of its rows.
#include "data/Dataset.h"

#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/DatasetValues.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <numeric>

namespace zelmar {

using namespace datasetvalues;

const QVariant& DatasetRow::value(const QString& field) const
{
    // One shared null lets an unknown field come back by reference like any other. For a known
    // field the reference points into the row itself, so it must not be kept past a change to that
    // row.
    static const QVariant null;
    const int index = dataset_.fieldIndex(field);
    return index < 0 ? null : values_[index];
}

QStringView DatasetRow::text(const QString& field) const
{
    const QString* text = typed<QString>(value(field));
    return text ? QStringView(*text) : QStringView();
}

double DatasetRow::number(const QString& field) const { return value(field).toDouble(); }

Dataset::Dataset(Connection& connection, const QString& table, QObject* parent)
    : QObject(parent), connection_(connection), table_(table.toUpper())
{
}

// table_ stays empty here. That is what makes readRows skip the table's column descriptions and
// the ID key, and requireWritable refuse writes even after setReadOnly(false).
Dataset::Dataset(Connection& connection, const QString& sql, ReadOnlyTag, QObject* parent)
    : QObject(parent), connection_(connection), sql_(sql), readOnly_(true)
{
}

Dataset* Dataset::query(Connection& connection, const QString& sql, QObject* parent)
{
    return new Dataset(connection, sql, ReadOnlyTag{}, parent);
}

// The query runs before the state changes, so when it throws the dataset stays Inactive. first()
// emits afterScroll before stateChanged and rowsChanged go out, so listeners hear it again at the
// end.
void Dataset::open()
{
    if (isOpen())
        close();
    readRows();
    state_ = DatasetState::Browse;
    // Sorting comes before filtering because the view is order_ narrowed by the filter. The cursor
    // is set last, as it counts positions in that view.
    sortRows();
    applyFilter();
    setCurrent(0);
    first();
    emit stateChanged();
    emit rowsChanged();
    emit afterScroll();
}

// A pending insert or edit is dropped, not posted. fields_ is kept, so a known field name still
// resolves afterwards and value() fails on the closed state instead of on the name.
void Dataset::close()
{
    if (!isOpen())
        return;
    rows_.clear();
    order_.clear();
    passes_.clear();
    view_.clear();
    indexes_.clear();
    textColumn_.reset();
    current_ = -1;
    bof_ = eof_ = true;
    state_ = DatasetState::Inactive;
    emit stateChanged();
    emit rowsChanged();
    emit afterScroll();
}

void Dataset::refresh()
{
    if (!isOpen()) {
        open();
        return;
    }
    post(); // a pending edit is written first
    // Taken only after post(), which may have moved the cursor, and copied by value because
    // readRows() clears the rows it comes from.
    const QVariant key = (current_ >= 0 && hasKey()) ? currentRow()[keyIndex_] : QVariant();
    const int position = current_;
    readRows();
    sortRows();
    applyFilter();
    setCurrent(0);
    if (!key.isNull()) {
        // The search goes over all the rows read, then viewPosition turns the row number into a
        // view position. When the ID is gone or filtered out, the cursor stays on the first row
        // set above.
        for (int raw = 0; raw < int(rows_.size()); ++raw) {
            if (compareTyped(rows_[raw][keyIndex_], key, fields_[keyIndex_].kind) == 0) {
                if (const int found = viewPosition(raw); found >= 0)
                    moveTo(found);
                break;
            }
        }
    } else {
        // Without a key only the position can be kept, pulled back to the last row: position 7
        // with 5 rows left becomes 4.
        setCurrent(std::min(position, count() - 1));
    }
    emit rowsChanged();
    emit afterScroll();
}

// Leaves order_ in reading order and does not touch view_ or the cursor, which still describe the
// old rows. Callers must run sortRows, applyFilter and setCurrent before anything uses the current
// row.
void Dataset::readRows()
{
    const QString sql = sql_.isEmpty() ? QStringLiteral("SELECT * FROM ") + table_ : sql_;
    QSqlQuery query = connection_.execute(sql, params_);
    const QSqlRecord record = query.record();
    fields_.clear();
    fieldIndexes_.clear();
    // The remembered column number belongs to the previous result and could point at another
    // column in this one.
    lastFieldIndex_ = -1;
    const std::vector<FieldInfo>* tableFields = table_.isEmpty() ? nullptr : &connection_.tableFields(table_);
    for (int i = 0; i < record.count(); ++i) {
        FieldInfo info{record.fieldName(i).toUpper(), FieldKind::Other, 0};
        auto match = tableFields ? std::find_if(tableFields->begin(), tableFields->end(),
                                                [&](const FieldInfo& f) { return f.name == info.name; })
                                 : std::vector<FieldInfo>::const_iterator();
        // The table's own description of a column wins. A column the table does not have, such as
        // a computed or renamed one, gets its kind from the type the driver reports.
        if (tableFields && match != tableFields->end())
            info = *match;
        else
            info.kind = kindOfValue(QVariant(record.field(i).metaType()));
        if (!fieldIndexes_.contains(info.name)) // a repeated name stands for its first column
            fieldIndexes_.insert(info.name, i);
        fields_.push_back(info);
    }
    keyIndex_ = table_.isEmpty() ? -1 : fieldIndex(QStringLiteral("ID"));
    rows_.clear();
    // The indexes and the text column refer to rows by number, and those numbers now mean other
    // rows. Both are built again on next use.
    indexes_.clear();
    textColumn_.reset();
    const int columns = int(fields_.size());
    while (query.next()) {
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = normalised(query.value(i), fields_[i].kind);
        rows_.push_back(std::move(row));
    }
    // next() returns false on a failure as well as at the end, so without this check a broken read
    // would pass for a shorter result.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), 0);
    parseSort();
}

// Clamps instead of failing: position 9 over 4 rows gives 3, and an empty view gives -1. On a view
// with rows eof_ becomes false even at the last row, since only next() and last() raise it there.
void Dataset::setCurrent(int position)
{
    current_ = view_.empty() ? -1 : std::clamp(position, 0, count() - 1);
    bof_ = current_ <= 0;
    eof_ = view_.empty();
}

void Dataset::first()
{
    post();
    setCurrent(0);
    bof_ = true;
    emit afterScroll();
}

void Dataset::last()
{
    post();
    setCurrent(count() - 1);
    // Must follow setCurrent, which has just cleared it.
    eof_ = true;
    emit afterScroll();
}

void Dataset::next()
{
    post();
    // On the last row the cursor stays and only eof_ changes, so a loop that runs until eof()
    // handles each row once. With 3 rows, two calls reach position 2 and the third ends the loop.
    if (current_ >= 0 && current_ < count() - 1) {
        ++current_;
        bof_ = eof_ = false;
        emit afterScroll();
    } else {
        eof_ = true;
    }
}

void Dataset::prior()
{
    post();
    // Arriving at position 0 from 1 leaves bof_ false; it takes one more call to raise it, so a
    // backward loop still handles the first row.
    if (current_ > 0) {
        --current_;
        bof_ = eof_ = false;
        emit afterScroll();
    } else {
        bof_ = true;
    }
}

void Dataset::moveTo(int position)
{
    // Returns before post(), so asking for the current position leaves a pending edit open.
    if (position == current_)
        return;
    post();
    setCurrent(position);
    emit afterScroll();
}

bool Dataset::locate(const QString& field, const QVariant& value, int options)
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw ZelmarError(QStringLiteral("Field '%1' not found").arg(field));
    // The row under the cursor, sought by its key as a handler does after working on it, needs no index.
    if (index == keyIndex_ && options == 0 && current_ >= 0 && !value.isNull()
        && compareValues(currentRow()[index], value) == 0)
        return true;
    // A pending insert or edit is not in the index yet: the scan sees the row as it stands.
    std::optional<int> position;
    if (options == 0 && state_ == DatasetState::Browse)
        position = indexedLocate(index, value);
    // Reached for search options, a pending insert or edit, or a value the index cannot answer
    // for. An indexed miss is -1, which counts as an answer and is not scanned again.
    if (!position)
        position = scanLocate(index, value, options);
    if (*position < 0)
        return false;
    moveTo(*position);
    return true;
}

int Dataset::fieldIndex(const QString& field) const
{
    // A predicate asks for the same literal row after row: the same characters, often the same storage.
    if (lastFieldIndex_ >= 0 && ((field.constData() == lastField_.constData() && field.size() == lastField_.size())
                                 || field == lastField_))
        return lastFieldIndex_;
    // The name is tried as given first, so the upper-case copy is made only for names written
    // otherwise.
    auto found = fieldIndexes_.constFind(field);
    if (found == fieldIndexes_.cend())
        found = fieldIndexes_.constFind(field.toUpper());
    if (found == fieldIndexes_.cend())
        return -1;
    // Remembers the caller's spelling, not the upper-case one, so a repeated "id" also hits the
    // shortcut. Holding the string keeps its storage alive, which the pointer comparison above
    // relies on. Unknown names are not remembered.
    lastField_ = field;
    lastFieldIndex_ = *found;
    return *found;
}

const FieldInfo& Dataset::field(const QString& field) const
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw ZelmarError(QStringLiteral("Field '%1' not found").arg(field));
    return fields_[index];
}

void Dataset::requireRow() const
{
    // Tested first because a closed dataset also has current_ at -1 and would otherwise be
    // reported as empty.
    if (!isOpen())
        throw ZelmarError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (current_ < 0)
        throw ZelmarError(QStringLiteral("Cannot perform this operation on an empty dataset"));
}

void Dataset::requireWritable() const
{
    if (readOnly_ || table_.isEmpty())
        throw ZelmarError(QStringLiteral("Cannot modify a read-only dataset"));
    if (!isOpen())
        throw ZelmarError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// Does no checking: the caller must know that current_ is not -1. The reference is lost when rows_
// is read again or grows.
const QVector<QVariant>& Dataset::currentRow() const { return rows_[view_[current_]]; }

QVector<QVariant>& Dataset::currentRow() { return rows_[view_[current_]]; }

QVariant Dataset::value(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw ZelmarError(QStringLiteral("Field '%1' not found").arg(name));
    requireRow();
    return currentRow()[index];
}

bool Dataset::isNull(const QString& field) const { return value(field).isNull(); }

QString Dataset::text(const QString& field) const { return value(field).toString(); }

double Dataset::number(const QString& field) const { return value(field).toDouble(); }

int Dataset::integer(const QString& field) const { return value(field).toInt(); }

QDate Dataset::date(const QString& field) const { return value(field).toDate(); }

QByteArray Dataset::blob(const QString& field) const { return value(field).toByteArray(); }

// Unlike value(), an unknown field or a position outside the view gives a null value instead of an
// error.
QVariant Dataset::valueAt(int position, const QString& field) const
{
    const int index = fieldIndex(field);
    if (index < 0 || position < 0 || position >= count())
        return QVariant();
    return rows_[view_[position]][index];
}

// The dataset holds plain pointers and does not own them, so a link has to be removed before it is
// destroyed.
void Dataset::removeDataLink(DataLink* link) { links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end()); }

} // namespace zelmar
