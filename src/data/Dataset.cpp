#include "data/Dataset.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>

#include <algorithm>
#include <numeric>
#include <bit>
#include <cmath>

namespace zelmar {

namespace {

bool bothNull(const QVariant& a, const QVariant& b) { return a.isNull() && b.isNull(); }

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return bothNull(a, b);
    return a == b;
}

int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    if (order == QPartialOrdering::Equivalent)
        return 0;
    return QString::compare(a.toString(), b.toString());
}

template <typename T>
const T* typed(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<T>() ? static_cast<const T*>(value.constData()) : nullptr;
}

template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int threeWay(QStringView a, QStringView b)
{
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

int nullsFirst(bool aNull, bool bNull) { return aNull == bNull ? 0 : (aNull ? -1 : 1); }

// Two values of one column compared as the column's type; NULL comes first. Values of an unexpected type
// fall back to the variant comparison.
int compareTyped(const QVariant& a, const QVariant& b, FieldKind kind)
{
    if (a.isNull() || b.isNull())
        return nullsFirst(a.isNull(), b.isNull());
    switch (kind) {
    case FieldKind::Integer:
        if (const int* x = typed<int>(a))
            if (const int* y = typed<int>(b))
                return threeWay(*x, *y);
        break;
    case FieldKind::Float:
        if (const double* x = typed<double>(a))
            if (const double* y = typed<double>(b))
                if (!std::isnan(*x) && !std::isnan(*y))
                    return threeWay(*x, *y);
        break;
    case FieldKind::Text: case FieldKind::TextBlob:
        if (const QString* x = typed<QString>(a))
            if (const QString* y = typed<QString>(b))
                return threeWay(QStringView(*x), QStringView(*y));
        break;
    case FieldKind::Date:
        if (const QDate* x = typed<QDate>(a))
            if (const QDate* y = typed<QDate>(b))
                return threeWay(x->toJulianDay(), y->toJulianDay());
        break;
    default: break;
    }
    return compareValues(a, b);
}

// Sorts rows on a first key read once into a flat array, so comparing does not chase each row's values;
// ties go to `tail`. Gives up (false) on a value the extraction does not take.
template <typename Key, typename Extract, typename Tail>
bool sortOnFirstKey(std::vector<int>& order, const std::vector<QVector<QVariant>>& rows, int column, bool descending,
                    Extract extract, Tail tail)
{
    struct Entry {
        Key key;
        int raw;
        bool null;
    };
    std::vector<Entry> entries;
    entries.reserve(order.size());
    for (int raw : order) {
        const QVariant& value = rows[raw][column];
        if (value.isNull()) {
            entries.push_back({Key{}, raw, true});
            continue;
        }
        const std::optional<Key> key = extract(value);
        if (!key)
            return false;
        entries.push_back({*key, raw, false});
    }
    // NULLs first (last when descending), among themselves in the order of the other keys.
    const auto firstValue = std::stable_partition(entries.begin(), entries.end(), [&](const Entry& e) { return e.null != descending; });
    const auto byTail = [&](const Entry& a, const Entry& b) { return tail(a.raw, b.raw); };
    const auto nulls = descending ? std::pair(firstValue, entries.end()) : std::pair(entries.begin(), firstValue);
    const auto values = descending ? std::pair(entries.begin(), firstValue) : std::pair(firstValue, entries.end());
    std::sort(nulls.first, nulls.second, byTail);
    if (descending)
        std::sort(values.first, values.second, [&](const Entry& a, const Entry& b) {
            const int side = threeWay(a.key, b.key);
            return side != 0 ? side > 0 : tail(a.raw, b.raw);
        });
    else
        std::sort(values.first, values.second, [&](const Entry& a, const Entry& b) {
            const int side = threeWay(a.key, b.key);
            return side != 0 ? side < 0 : tail(a.raw, b.raw);
        });
    for (std::size_t i = 0; i < entries.size(); ++i)
        order[i] = entries[i].raw;
    return true;
}

bool isIntegerType(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: return true;
    default: return false;
    }
}

qint64 doubleBits(double value) { return std::bit_cast<qint64>(value == 0 ? 0.0 : value); }

FieldKind kindOfValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: return FieldKind::Integer;
    case QMetaType::Double: case QMetaType::Float: return FieldKind::Float;
    case QMetaType::QDate: return FieldKind::Date;
    case QMetaType::QTime: return FieldKind::Time;
    case QMetaType::QDateTime: return FieldKind::Timestamp;
    case QMetaType::QByteArray: return FieldKind::Blob;
    case QMetaType::QString: return FieldKind::Text;
    default: return FieldKind::Other;
    }
}

// Values as the windows expect them: typed by the column, NULL as an invalid QVariant.
QVariant normalised(const QVariant& raw, FieldKind kind)
{
    if (raw.isNull())
        return QVariant();
    switch (kind) {
    case FieldKind::Integer: return raw.toInt();
    case FieldKind::Float: return raw.toDouble();
    case FieldKind::Date: return raw.toDate();
    case FieldKind::Text: return raw.toString();
    case FieldKind::TextBlob: return raw.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(raw.toByteArray())
                                                                                 : raw.toString();
    default: return raw;
    }
}

QVariant converted(const QString& field, const QVariant& value, FieldKind kind)
{
    if (value.isNull())
        return QVariant();
    QMetaType target;
    switch (kind) {
    case FieldKind::Integer: target = QMetaType::fromType<int>(); break;
    case FieldKind::Float: target = QMetaType::fromType<double>(); break;
    case FieldKind::Date: target = QMetaType::fromType<QDate>(); break;
    case FieldKind::Text: case FieldKind::TextBlob: target = QMetaType::fromType<QString>(); break;
    case FieldKind::Blob: target = QMetaType::fromType<QByteArray>(); break;
    default: return value;
    }
    if (value.metaType() == target)
        return value;
    QVariant copy = value;
    if (!copy.convert(target) || (kind == FieldKind::Date && !copy.toDate().isValid()))
        throw ZelmarError(QStringLiteral("'%1' is not a valid value for field '%2'").arg(value.toString(), field));
    return copy;
}

} // namespace

const QVariant& DatasetRow::value(const QString& field) const
{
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

Dataset::Dataset(Connection& connection, const QString& sql, ReadOnlyTag, QObject* parent)
    : QObject(parent), connection_(connection), sql_(sql), readOnly_(true)
{
}

Dataset* Dataset::query(Connection& connection, const QString& sql, QObject* parent)
{
    return new Dataset(connection, sql, ReadOnlyTag{}, parent);
}

void Dataset::open()
{
    if (isOpen())
        close();
    readRows();
    state_ = DatasetState::Browse;
    sortRows();
    applyFilter();
    setCurrent(0);
    first();
    emit stateChanged();
    emit rowsChanged();
    emit afterScroll();
}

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
    const QVariant key = (current_ >= 0 && hasKey()) ? currentRow()[keyIndex_] : QVariant();
    const int position = current_;
    readRows();
    sortRows();
    applyFilter();
    setCurrent(0);
    if (!key.isNull()) {
        for (int raw = 0; raw < int(rows_.size()); ++raw) {
            if (compareTyped(rows_[raw][keyIndex_], key, fields_[keyIndex_].kind) == 0) {
                if (const int found = viewPosition(raw); found >= 0)
                    moveTo(found);
                break;
            }
        }
    } else {
        setCurrent(std::min(position, count() - 1));
    }
    emit rowsChanged();
    emit afterScroll();
}

void Dataset::readRows()
{
    const QString sql = sql_.isEmpty() ? QStringLiteral("SELECT * FROM ") + table_ : sql_;
    QSqlQuery query = connection_.execute(sql, params_);
    const QSqlRecord record = query.record();
    fields_.clear();
    fieldIndexes_.clear();
    lastFieldIndex_ = -1;
    const std::vector<FieldInfo>* tableFields = table_.isEmpty() ? nullptr : &connection_.tableFields(table_);
    for (int i = 0; i < record.count(); ++i) {
        FieldInfo info{record.fieldName(i).toUpper(), FieldKind::Other, 0};
        auto match = tableFields ? std::find_if(tableFields->begin(), tableFields->end(),
                                                [&](const FieldInfo& f) { return f.name == info.name; })
                                 : std::vector<FieldInfo>::const_iterator();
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
    indexes_.clear();
    textColumn_.reset();
    const int columns = int(fields_.size());
    while (query.next()) {
        QVector<QVariant> row(columns);
        for (int i = 0; i < columns; ++i)
            row[i] = normalised(query.value(i), fields_[i].kind);
        rows_.push_back(std::move(row));
    }
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
    query.finish();
    order_.resize(rows_.size());
    std::iota(order_.begin(), order_.end(), 0);
    parseSort();
}

void Dataset::parseSort()
{
    sortKeys_.clear();
    for (const QString& entry : sort_) {
        const QStringList parts = entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const int index = parts.isEmpty() ? -1 : fieldIndex(parts.first());
        if (index >= 0)
            sortKeys_.push_back({index, parts.size() > 1 && parts[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
}

int Dataset::compareRows(const QVector<QVariant>& a, const QVector<QVariant>& b) const
{
    for (const SortKey& key : sortKeys_) {
        const int order = compareTyped(a[key.column], b[key.column], fields_[key.column].kind);
        if (order != 0)
            return key.descending ? -order : order;
    }
    return 0;
}

// The order of the view: the sort keys, then the order the rows were read or added in.
bool Dataset::rowBefore(int a, int b) const
{
    const int order = compareRows(rows_[a], rows_[b]);
    return order != 0 ? order < 0 : a < b;
}

void Dataset::sortRows()
{
    textColumn_.reset(); // laid out in the order that is about to change
    if (sortKeys_.empty()) {
        std::sort(order_.begin(), order_.end());
        return;
    }
    const SortKey first = sortKeys_.front();
    const auto tail = [this](int a, int b) {
        for (std::size_t k = 1; k < sortKeys_.size(); ++k) {
            const SortKey& key = sortKeys_[k];
            const int order = compareTyped(rows_[a][key.column], rows_[b][key.column], fields_[key.column].kind);
            if (order != 0)
                return key.descending ? order > 0 : order < 0;
        }
        return a < b;
    };
    bool sorted = false;
    switch (fields_[first.column].kind) {
    case FieldKind::Text: case FieldKind::TextBlob:
        sorted = sortOnFirstKey<QStringView>(order_, rows_, first.column, first.descending, [](const QVariant& v) {
            const QString* text = typed<QString>(v);
            return text ? std::optional<QStringView>(*text) : std::nullopt;
        }, tail);
        break;
    case FieldKind::Integer:
        sorted = sortOnFirstKey<qint64>(order_, rows_, first.column, first.descending, [](const QVariant& v) {
            const int* number = typed<int>(v);
            return number ? std::optional<qint64>(*number) : std::nullopt;
        }, tail);
        break;
    case FieldKind::Float:
        sorted = sortOnFirstKey<double>(order_, rows_, first.column, first.descending, [](const QVariant& v) {
            const double* number = typed<double>(v);
            return number && !std::isnan(*number) ? std::optional<double>(*number) : std::nullopt;
        }, tail);
        break;
    case FieldKind::Date:
        sorted = sortOnFirstKey<qint64>(order_, rows_, first.column, first.descending, [](const QVariant& v) {
            const QDate* date = typed<QDate>(v);
            return date ? std::optional<qint64>(date->toJulianDay()) : std::nullopt;
        }, tail);
        break;
    default: break;
    }
    if (!sorted)
        std::sort(order_.begin(), order_.end(), [this](int a, int b) { return rowBefore(a, b); });
}

bool Dataset::passesFilter(int raw) const { return !filter_ || filter_(DatasetRow(*this, rows_[raw])); }

// The predicate runs over the rows as they lie in memory, then the sorted order is narrowed.
void Dataset::applyFilter()
{
    passes_.assign(rows_.size(), 0);
    if (applyTextFilter())
        return;
    for (int raw : order_)
        passes_[raw] = 1;
    if (filter_)
        for (int raw = 0; raw < int(rows_.size()); ++raw)
            if (passes_[raw])
                passes_[raw] = passesFilter(raw) ? 1 : 0;
    narrowView();
}

Dataset::TextColumn::Entry Dataset::textEntry(TextColumn& text, int raw) const
{
    const QVariant& value = rows_[raw][text.column];
    if (value.isNull())
        return {raw, -1, 0};
    const QString* characters = typed<QString>(value);
    const qsizetype offset = qsizetype(text.characters.size());
    if (!characters)
        return {raw, 0, offset}; // read as empty text, as a row predicate reads it
    text.characters.insert(text.characters.end(), characters->begin(), characters->end());
    return {raw, int(characters->size()), offset};
}

// A text filter runs over the column's copy, made here on first use; false when the filter is of another kind.
bool Dataset::applyTextFilter()
{
    if (textFilterField_.isEmpty())
        return false;
    const int column = fieldIndex(textFilterField_);
    if (column < 0 || (fields_[column].kind != FieldKind::Text && fields_[column].kind != FieldKind::TextBlob))
        return false;
    if (!textColumn_ || textColumn_->column != column) {
        TextColumn& text = textColumn_.emplace();
        text.column = column;
        qsizetype size = 0;
        for (int raw : order_)
            if (const QString* characters = typed<QString>(rows_[raw][column]))
                size += characters->size();
        text.characters.reserve(std::size_t(size));
        text.entries.reserve(order_.size());
        for (int raw : order_)
            text.entries.push_back(textEntry(text, raw));
        text.builtSize = size;
    }
    // Written through plain pointers: the loop runs once per row of a long list on every filter.
    view_.resize(textColumn_->entries.size());
    int* shown = view_.data();
    char* passes = passes_.data();
    const QChar* characters = textColumn_->characters.data();
    const auto narrow = [&](const auto& predicate) {
        for (const TextColumn::Entry& entry : textColumn_->entries) {
            if (entry.length >= 0 && predicate(QStringView(characters + entry.offset, entry.length))) {
                passes[entry.raw] = 1;
                *shown++ = entry.raw;
            }
        }
    };
    if (textContained_) {
        const QStringView needle(*textContained_);
        narrow([needle](QStringView text) { return text.contains(needle, Qt::CaseSensitive); });
    } else {
        narrow(textPredicate_);
    }
    view_.resize(std::size_t(shown - view_.data()));
    return true;
}

// A written row's text goes after the others; the copy is made again once rewritten text outgrows it.
void Dataset::placeText(std::size_t position, int raw)
{
    TextColumn& text = *textColumn_;
    text.entries.insert(text.entries.begin() + std::ptrdiff_t(position), textEntry(text, raw));
    if (qsizetype(text.characters.size()) > 2 * text.builtSize + 65536)
        textColumn_.reset();
}

void Dataset::narrowView()
{
    view_.clear();
    view_.reserve(order_.size());
    for (int raw : order_)
        if (passes_[raw])
            view_.push_back(raw);
}

// Where the row goes in an ordered sequence, its values taken as given (the row itself, when met, counts
// as equal: its stored values may already be edited).
int Dataset::sortedPosition(const std::vector<int>& sequence, int raw, const QVector<QVariant>& values) const
{
    const auto before = [&](int x, int) {
        if (x == raw)
            return false;
        const int order = compareRows(rows_[x], values);
        return order != 0 ? order < 0 : x < raw;
    };
    return int(std::lower_bound(sequence.begin(), sequence.end(), raw, before) - sequence.begin());
}

int Dataset::viewPosition(int raw) const
{
    if (!passes_[raw])
        return -1;
    const int position = sortedPosition(view_, raw, rows_[raw]);
    return position < count() && view_[position] == raw ? position : -1;
}

// A written row takes its place in the order and, when the filter lets it through, in the view.
void Dataset::placeRow(int raw)
{
    const int position = sortedPosition(order_, raw, rows_[raw]);
    order_.insert(order_.begin() + position, raw);
    if (textColumn_)
        placeText(std::size_t(position), raw);
    passes_[raw] = passesFilter(raw) ? 1 : 0;
    if (passes_[raw])
        view_.insert(view_.begin() + sortedPosition(view_, raw, rows_[raw]), raw);
}

// Found by the values it was placed with.
void Dataset::unplaceRow(int raw, const QVector<QVariant>& placedValues)
{
    const int position = sortedPosition(order_, raw, placedValues);
    order_.erase(order_.begin() + position);
    if (textColumn_)
        textColumn_->entries.erase(textColumn_->entries.begin() + position);
    if (passes_[raw])
        view_.erase(view_.begin() + sortedPosition(view_, raw, placedValues));
}

bool Dataset::indexable(int column) const
{
    switch (fields_[column].kind) {
    case FieldKind::Integer: case FieldKind::Float: case FieldKind::Text: case FieldKind::TextBlob: case FieldKind::Date:
        return true;
    default: return false;
    }
}

Dataset::IndexKey Dataset::indexKey(int column, const QVariant& value) const
{
    if (value.isNull())
        return {true, 0, {}};
    switch (fields_[column].kind) {
    case FieldKind::Integer: return {false, value.toLongLong(), {}};
    case FieldKind::Float: return {false, doubleBits(value.toDouble()), {}};
    case FieldKind::Date: return {false, value.toDate().toJulianDay(), {}};
    default: return {false, 0, value.toString()};
    }
}

// The key a value is looked up by, matching exactly what the scan would match; none for a value the scan
// compares in some other way (it is then left to the scan).
std::optional<Dataset::IndexKey> Dataset::lookupKey(int column, const QVariant& value) const
{
    if (value.isNull())
        return IndexKey{true, 0, {}};
    const bool isDouble = value.metaType().id() == QMetaType::Double;
    switch (fields_[column].kind) {
    case FieldKind::Integer:
        if (isIntegerType(value))
            return indexKey(column, value);
        if (isDouble && std::trunc(value.toDouble()) == value.toDouble() && std::abs(value.toDouble()) < 1e15)
            return IndexKey{false, qint64(value.toDouble()), {}};
        return std::nullopt;
    case FieldKind::Float:
        if (isIntegerType(value) || (isDouble && !std::isnan(value.toDouble())))
            return indexKey(column, value);
        return std::nullopt;
    case FieldKind::Date:
        if (value.metaType().id() == QMetaType::QDate)
            return indexKey(column, value);
        return std::nullopt;
    case FieldKind::Text: case FieldKind::TextBlob: return indexKey(column, value);
    default: return std::nullopt;
    }
}

Dataset::ColumnIndex& Dataset::columnIndex(int column)
{
    auto found = indexes_.find(column);
    if (found != indexes_.end())
        return found->second;
    ColumnIndex& index = indexes_[column];
    index.reserve(qsizetype(order_.size()));
    for (int raw : order_)
        index.insert(indexKey(column, rows_[raw][column]), raw);
    return index;
}

void Dataset::indexRow(int raw, const QVector<QVariant>& values)
{
    for (auto& [column, index] : indexes_)
        index.insert(indexKey(column, values[column]), raw);
}

void Dataset::unindexRow(int raw, const QVector<QVariant>& values)
{
    for (auto& [column, index] : indexes_)
        index.remove(indexKey(column, values[column]), raw);
}

// The position of the first match in the view; -1 for none; nothing when the index cannot answer.
std::optional<int> Dataset::indexedLocate(int column, const QVariant& value)
{
    if (!indexable(column))
        return std::nullopt;
    const std::optional<IndexKey> key = lookupKey(column, value);
    if (!key)
        return std::nullopt;
    int best = -1;
    const auto [from, to] = std::as_const(columnIndex(column)).equal_range(*key);
    for (auto it = from; it != to; ++it) {
        const int position = viewPosition(it.value());
        if (position >= 0 && (best < 0 || position < best))
            best = position;
    }
    return best;
}

int Dataset::scanLocate(int index, const QVariant& value, int options) const
{
    const Qt::CaseSensitivity sensitivity = (options & CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int position = 0; position < count(); ++position) {
        const QVariant& candidate = rows_[view_[position]][index];
        bool match;
        if (candidate.isNull() || value.isNull())
            match = candidate.isNull() && value.isNull();
        else if (fields_[index].kind == FieldKind::Text || fields_[index].kind == FieldKind::TextBlob) {
            const QString text = candidate.toString();
            match = (options & PartialKey) ? text.startsWith(value.toString(), sensitivity)
                                           : text.compare(value.toString(), sensitivity) == 0;
        } else {
            match = compareValues(candidate, value) == 0;
        }
        if (match)
            return position;
    }
    return -1;
}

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
    eof_ = true;
    emit afterScroll();
}

void Dataset::next()
{
    post();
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
    auto found = fieldIndexes_.constFind(field);
    if (found == fieldIndexes_.cend())
        found = fieldIndexes_.constFind(field.toUpper());
    if (found == fieldIndexes_.cend())
        return -1;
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

QVariant Dataset::valueAt(int position, const QString& field) const
{
    const int index = fieldIndex(field);
    if (index < 0 || position < 0 || position >= count())
        return QVariant();
    return rows_[view_[position]][index];
}

QVariant Dataset::cutToWidth(int index, const QVariant& value) const
{
    const FieldInfo& info = fields_[index];
    if (info.kind == FieldKind::Text && info.width > 0 && !value.isNull()) {
        const QString text = value.toString();
        if (text.size() > info.width)
            return text.left(info.width);
    }
    return value;
}

void Dataset::setValue(const QString& name, const QVariant& value)
{
    requireWritable();
    const int index = fieldIndex(name);
    if (index < 0)
        throw ZelmarError(QStringLiteral("Field '%1' not found").arg(name));
    if (state_ == DatasetState::Browse)
        edit();
    const QVariant stored = cutToWidth(index, converted(fields_[index].name, value, fields_[index].kind));
    QVariant& slot = currentRow()[index];
    if (sameValue(slot, stored))
        return;
    slot = stored;
    emit fieldChanged(fields_[index].name);
}

// The new row stays at the end of the view until it is posted.
void Dataset::append()
{
    requireWritable();
    post();
    rows_.emplace_back(int(fields_.size()));
    passes_.push_back(1);
    view_.push_back(int(rows_.size()) - 1);
    current_ = count() - 1;
    bof_ = false;
    eof_ = true;
    state_ = DatasetState::Insert;
    original_.clear();
    if (!generator_.isEmpty() && hasKey())
        currentRow()[keyIndex_] = connection_.drawId(generator_);
    emit stateChanged();
    emit rowInserted(current_);
    emit afterScroll();
    emit afterInsert();
}

void Dataset::edit()
{
    requireWritable();
    if (state_ != DatasetState::Browse)
        return;
    requireRow();
    original_ = currentRow();
    state_ = DatasetState::Edit;
    emit stateChanged();
}

void Dataset::post()
{
    for (DataLink* link : links_)
        link->updateRecord();
    if (state_ != DatasetState::Insert && state_ != DatasetState::Edit)
        return;
    emit beforePost();
    const int from = current_;
    const int raw = view_[current_];
    if (state_ == DatasetState::Insert) {
        insertRow(rows_[raw]);
        view_.erase(view_.begin() + current_);
        indexRow(raw, rows_[raw]);
    } else {
        updateRow(rows_[raw], original_);
        unplaceRow(raw, original_);
        unindexRow(raw, original_);
        indexRow(raw, rows_[raw]);
    }
    placeRow(raw);
    state_ = DatasetState::Browse;
    original_.clear();
    const int to = viewPosition(raw);
    setCurrent(std::max(to, 0));
    emit stateChanged();
    announcePlaced(from, to);
    emit afterPost();
    emit afterScroll();
}

void Dataset::cancel()
{
    const int position = current_;
    const bool inserting = state_ == DatasetState::Insert;
    if (inserting) {
        view_.erase(view_.begin() + current_);
        rows_.pop_back();
        passes_.pop_back();
        setCurrent(count() - 1);
    } else if (state_ == DatasetState::Edit) {
        currentRow() = original_;
    } else {
        return;
    }
    state_ = DatasetState::Browse;
    original_.clear();
    emit stateChanged();
    if (inserting)
        emit rowRemoved(position);
    else
        emit rowChanged(position);
    emit afterScroll();
}

void Dataset::remove()
{
    requireWritable();
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    requireRow();
    if (state_ == DatasetState::Edit)
        cancel();
    if (!hasKey())
        throw ZelmarError(QStringLiteral("Cannot delete from %1").arg(table_));
    connection_.execute(QStringLiteral("DELETE FROM %1 WHERE ID = :ID").arg(table_),
                        {{QStringLiteral("ID"), currentRow()[keyIndex_]}});
    const int position = current_;
    takeOut(view_[current_]);
    setCurrent(std::min(position, count() - 1));
    emit rowRemoved(position);
    emit afterScroll();
}

void Dataset::forgetRow()
{
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    requireRow();
    if (state_ == DatasetState::Edit)
        cancel();
    const int position = current_;
    takeOut(view_[current_]);
    setCurrent(std::min(position, count() - 1));
    emit rowRemoved(position);
    emit afterScroll();
}

// A deleted row stays as an empty slot, outside the order and the view.
void Dataset::takeOut(int raw)
{
    unindexRow(raw, rows_[raw]);
    unplaceRow(raw, rows_[raw]);
    rows_[raw] = QVector<QVariant>();
    passes_[raw] = 0;
}

void Dataset::refreshRow()
{
    post();
    requireRow();
    if (table_.isEmpty() || !hasKey())
        throw ZelmarError(QStringLiteral("Cannot read a row of %1 again").arg(table_));
    QStringList columns;
    for (const FieldInfo& info : fields_)
        columns << info.name;
    const int from = current_;
    const int raw = view_[current_];
    QSqlQuery query = connection_.execute(QStringLiteral("SELECT %1 FROM %2 WHERE ID = :ID").arg(columns.join(u','), table_),
                                          {{QStringLiteral("ID"), rows_[raw][keyIndex_]}});
    if (!query.next()) {
        query.finish();
        forgetRow();
        return;
    }
    QVector<QVariant> row(int(fields_.size()));
    for (int i = 0; i < int(fields_.size()); ++i)
        row[i] = normalised(query.value(i), fields_[i].kind);
    query.finish();
    unplaceRow(raw, rows_[raw]);
    unindexRow(raw, rows_[raw]);
    rows_[raw] = std::move(row);
    indexRow(raw, rows_[raw]);
    placeRow(raw);
    const int to = viewPosition(raw);
    setCurrent(std::max(to, 0));
    announcePlaced(from, to);
    emit afterScroll();
}

// A written row left its place: it went elsewhere in the view (to), or out of it (to < 0).
void Dataset::announcePlaced(int from, int to)
{
    if (to < 0) {
        emit rowRemoved(from);
        return;
    }
    if (from != to)
        emit rowMoved(from, to);
    emit rowChanged(to);
}

void Dataset::insertRow(QVector<QVariant>& row)
{
    QStringList columns;
    QStringList holders;
    QVariantMap params;
    for (int i = 0; i < int(fields_.size()); ++i) {
        if (row[i].isNull())
            continue;
        const QString holder = QStringLiteral("P%1").arg(i);
        columns << fields_[i].name;
        holders << QLatin1Char(':') + holder;
        params[holder] = row[i];
    }
    QString sql = columns.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_)
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table_, columns.join(u','), holders.join(u','));
    if (hasKey() && row[keyIndex_].isNull()) {
        // The database numbers this table's rows itself; read the number back.
        sql += QStringLiteral(" RETURNING ID");
        row[keyIndex_] = connection_.scalar(sql, params).toInt();
    } else {
        connection_.execute(sql, params);
    }
}

void Dataset::updateRow(const QVector<QVariant>& row, const QVector<QVariant>& original)
{
    QStringList assignments;
    QVariantMap params;
    for (int i = 0; i < int(fields_.size()); ++i) {
        if (i == keyIndex_ || (sameValue(row[i], original[i])))
            continue;
        const QString holder = QStringLiteral("P%1").arg(i);
        assignments << fields_[i].name + QStringLiteral(" = :") + holder;
        params[holder] = row[i];
    }
    if (assignments.isEmpty())
        return;
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table_, assignments.join(u','));
    if (hasKey()) {
        sql += QStringLiteral(" WHERE ID = :KEYID");
        params[QStringLiteral("KEYID")] = original[keyIndex_];
    } else {
        sql += QStringLiteral(" ROWS 1"); // the one-row company table has no key
    }
    connection_.execute(sql, params);
}

void Dataset::setSort(const QStringList& fields)
{
    post();
    sort_ = fields;
    parseSort();
    if (!isOpen())
        return;
    const int keep = current_ >= 0 ? view_[current_] : -1;
    sortRows();
    narrowView();
    setCurrent(keep >= 0 ? std::max(viewPosition(keep), 0) : 0);
    emit rowsChanged();
    emit afterScroll();
}

void Dataset::setFilter(std::function<bool(const DatasetRow&)> predicate)
{
    post();
    filter_ = std::move(predicate);
    textFilterField_.clear();
    textPredicate_ = nullptr;
    textContained_.reset();
    filterChanged();
}

void Dataset::setTextFilter(const QString& field, std::function<bool(QStringView)> predicate)
{
    if (!predicate) {
        setFilter(nullptr);
        return;
    }
    post();
    // Rows written later are tested one by one through the row predicate.
    filter_ = [field, predicate](const DatasetRow& row) { return !row.isNull(field) && predicate(row.text(field)); };
    textFilterField_ = field;
    textPredicate_ = std::move(predicate);
    textContained_.reset();
    filterChanged();
}

void Dataset::setContainsFilter(const QString& field, const QString& text)
{
    post();
    const auto holdsText = [text](QStringView value) { return value.contains(text, Qt::CaseSensitive); };
    filter_ = [field, holdsText](const DatasetRow& row) { return !row.isNull(field) && holdsText(row.text(field)); };
    textFilterField_ = field;
    textPredicate_ = holdsText;
    textContained_ = text;
    filterChanged();
}

void Dataset::filterChanged()
{
    if (!isOpen())
        return;
    const int keep = current_ >= 0 ? view_[current_] : -1;
    // The buffer of the view before is taken for the new one: a long list is not copied on every filter.
    view_.swap(viewBefore_);
    applyFilter();
    // A filter that lets the same rows through (the same text filtered again) changes nothing shown.
    const bool same = view_ == viewBefore_;
    setCurrent(keep >= 0 ? std::max(viewPosition(keep), 0) : 0);
    if (same)
        return;
    emit rowsChanged();
    emit afterScroll();
}

void Dataset::removeDataLink(DataLink* link) { links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end()); }

} // namespace zelmar
