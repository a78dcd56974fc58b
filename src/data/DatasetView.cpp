// A dataset's sorted and filtered view: every row in sort order, the filter narrowing it, a written row placed
// in it without sorting again.
#include "data/Dataset.h"
#include "data/DatasetValues.h"

#include <algorithm>
#include <cmath>

namespace zelmar {

using namespace datasetvalues;

namespace {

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
    const auto firstValue =
        std::stable_partition(entries.begin(), entries.end(), [&](const Entry& e) { return e.null != descending; });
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

} // namespace

void Dataset::parseSort()
{
    sortKeys_.clear();
    for (const QString& entry : sort_) {
        const QStringList parts = entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const int index = parts.isEmpty() ? -1 : fieldIndex(parts.first());
        if (index >= 0)
            sortKeys_.push_back(
                {index, parts.size() > 1 && parts[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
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
    case FieldKind::Text:
    case FieldKind::TextBlob:
        sorted = sortOnFirstKey<QStringView>(
            order_, rows_, first.column, first.descending,
            [](const QVariant& v) {
                const QString* text = typed<QString>(v);
                return text ? std::optional<QStringView>(*text) : std::nullopt;
            },
            tail);
        break;
    case FieldKind::Integer:
        sorted = sortOnFirstKey<qint64>(
            order_, rows_, first.column, first.descending,
            [](const QVariant& v) {
                const int* number = typed<int>(v);
                return number ? std::optional<qint64>(*number) : std::nullopt;
            },
            tail);
        break;
    case FieldKind::Float:
        sorted = sortOnFirstKey<double>(
            order_, rows_, first.column, first.descending,
            [](const QVariant& v) {
                const double* number = typed<double>(v);
                return number && !std::isnan(*number) ? std::optional<double>(*number) : std::nullopt;
            },
            tail);
        break;
    case FieldKind::Date:
        sorted = sortOnFirstKey<qint64>(
            order_, rows_, first.column, first.descending,
            [](const QVariant& v) {
                const QDate* date = typed<QDate>(v);
                return date ? std::optional<qint64>(date->toJulianDay()) : std::nullopt;
            },
            tail);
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

// A deleted row stays as an empty slot, outside the order and the view.
void Dataset::takeOut(int raw)
{
    unindexRow(raw, rows_[raw]);
    unplaceRow(raw, rows_[raw]);
    rows_[raw] = QVector<QVariant>();
    passes_[raw] = 0;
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

} // namespace zelmar
