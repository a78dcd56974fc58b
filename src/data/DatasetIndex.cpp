// A dataset's exact locate: a hash index of the column, made on first use and kept up to date.
#include "data/Dataset.h"

#include "data/DatasetValues.h"

#include <cmath>

namespace zelmar {

using namespace datasetvalues;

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
    // The null flag keeps a NULL apart from a real 0 or an empty text, whose other key members are
    // the same.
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
        // A whole double below 1e15 in size converts to qint64 exactly, so 12.0 finds 12. A value
        // such as 12.5, or a NaN, fails the test and is left to the scan.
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
    // Any type is sought by its text, as scanLocate does, so the number 15 finds "15".
    case FieldKind::Text: case FieldKind::TextBlob: return indexKey(column, value);
    default: return std::nullopt;
    }
}

// Built from order_ and not from the view, so rows the filter hides are indexed too. Entries hold
// row numbers, not positions, and therefore survive a new sort or filter.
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

// Needs the values the row was indexed under, not its new ones, or the old entry stays behind.
// Passing the row number as well spares other rows with the same value.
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
        // Equal values come out of the hash in no view order, so the smallest position wins:
        // matches at 4 and 2 give 2. Rows outside the view give -1 and are skipped.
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
        // A NULL matches only a NULL. This comes before the text comparison, where toString()
        // would turn it into an empty string and make the two look equal.
        if (candidate.isNull() || value.isNull())
            match = candidate.isNull() && value.isNull();
        else if (fields_[index].kind == FieldKind::Text || fields_[index].kind == FieldKind::TextBlob) {
            const QString text = candidate.toString();
            // With both options set, "ab" finds "ABC"; without PartialKey the whole text must
            // match. For columns that are not text the options have no effect.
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

} // namespace zelmar
