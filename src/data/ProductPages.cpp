#include "data/ProductPages.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace zelmar {

namespace {

// A name holds at most this much; a longer text is in no name.
constexpr int longestContainedText = 200;

// The filter's condition and its parameter, empty for a list of every product.
QString filterCondition(const ProductListQuery& query)
{
    if (!query.nameContains)
        return QString();
    // Every name holds the empty text.
    if (query.nameContains->isEmpty())
        return QStringLiteral("NOME IS NOT NULL");
    return QStringLiteral("POSITION(CAST(:TEXTO AS VARCHAR(%1)) IN NOME) > 0").arg(longestContainedText);
}

bool filterCannotMatch(const ProductListQuery& query)
{
    return query.nameContains && query.nameContains->size() > longestContainedText;
}

void addFilterParam(const ProductListQuery& query, QVariantMap& params)
{
    if (query.nameContains && !query.nameContains->isEmpty())
        params[QStringLiteral("TEXTO")] = *query.nameContains;
}

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

// The database compares texts as if the shorter were filled with blanks.
int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    return withoutTrailingBlanks(a.toString()).compare(withoutTrailingBlanks(b.toString()));
}

// A row read as SELECT ID, <the order's column>, <the columns>.
ProductListRow listRow(const QSqlQuery& query, int columns)
{
    ProductListRow row{{query.value(1), query.value(0).toInt()}, {}};
    row.values.reserve(columns);
    for (int column = 0; column < columns; ++column)
        row.values << query.value(column + 2);
    return row;
}

void throwIfFailed(const QSqlQuery& query)
{
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
}

} // namespace

QString orderColumn(ProductOrder order)
{
    return order == ProductOrder::ByCode ? QStringLiteral("CODIGO") : QStringLiteral("NOME");
}

bool keyBefore(const ProductKey& a, const ProductKey& b)
{
    const int byValue = compareValues(a.value, b.value);
    return byValue != 0 ? byValue < 0 : a.id < b.id;
}

ProductKey ProductKeySample::keyAt(double fraction) const
{
    if (keys.empty())
        return {};
    const auto at = std::size_t(std::clamp(fraction, 0.0, 1.0) * double(keys.size()));
    return keys[std::min(at, keys.size() - 1)];
}

double ProductKeySample::fractionBefore(const ProductKey& key) const
{
    if (keys.empty())
        return 0;
    const auto below = std::lower_bound(keys.begin(), keys.end(), key, keyBefore);
    return double(below - keys.begin()) / double(keys.size());
}

ProductPages::ProductPages(Connection& connection, QStringList columns)
    : connection_(connection), columns_(std::move(columns))
{}

QString ProductPages::keyColumn() const { return orderColumn(query_.order); }

// The walk along the order's index, which starts at the key and stops after the page; a name filter is tested
// on each row it meets. The index is named, since the optimiser would also build bitmaps of the other indexes the
// bounds match (half the table, or all of it for the ID) before the first row.
QString ProductPages::walkSql(const QString& where, bool descending, int count) const
{
    const QString key = keyColumn();
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    return QStringLiteral("SELECT ID, %1, %2 FROM PRODUTOS P%3 PLAN (P ORDER IDX_PRODUTOS_%1_ID%6) "
                          "ORDER BY P.%1%4, P.ID%4 ROWS %5")
        .arg(key, columns_.join(QStringLiteral(", ")), where, direction)
        .arg(count)
        .arg(descending ? QStringLiteral("_DESC") : QString());
}

std::vector<ProductListRow> ProductPages::fetch(const QString& sql, const QVariantMap& params)
{
    QSqlQuery query = connection_.execute(sql, params);
    std::vector<ProductListRow> rows;
    while (query.next())
        rows.push_back(listRow(query, int(columns_.size())));
    throwIfFailed(query);
    query.finish();
    rowsFetched_ += qint64(rows.size());
    return rows;
}

// A text that few names hold would make the walk meet most of the table a row at a time: the walk is first
// tried on its next `probedRows` rows (a derived table, read in its own order and stopped at the page); when they
// do not fill the page and the list goes on past them, the table is read once in its own order and the names
// that hold the text are sorted.
std::vector<ProductListRow> ProductPages::readPart(const Part& part, bool descending, int count)
{
    const QString bound = part.condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + part.condition;
    const QString filter = filterCondition(query_);
    const QString where = bound.isEmpty() ? (filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter)
                                          : bound + (filter.isEmpty() ? QString() : QStringLiteral(" AND ") + filter);
    QVariantMap params = part.params;
    addFilterParam(query_, params);
    const bool textFilter = query_.nameContains && !query_.nameContains->isEmpty();
    if (!textFilter)
        return fetch(walkSql(where, descending, count), params);
    const QString key = keyColumn();
    const QString direction = descending ? QStringLiteral(" DESC") : QString();
    QStringList probed;
    for (int column = 0; column < columns_.size(); ++column)
        probed << QStringLiteral("P.%1 AS C%2_").arg(columns_[column]).arg(column);
    QStringList shown;
    for (int column = 0; column < columns_.size(); ++column)
        shown << QStringLiteral("C%1_").arg(column);
    std::vector<ProductListRow> rows = fetch(
        QStringLiteral("SELECT ID_, KEY_, %1 FROM (SELECT FIRST %2 P.ID AS ID_, P.%3 AS KEY_, P.NOME AS NAME_, %4 "
                       "FROM PRODUTOS P%5 PLAN (P ORDER IDX_PRODUTOS_%3_ID%6) ORDER BY P.%3%7, P.ID%7) "
                       "WHERE %8 ROWS %9")
            .arg(shown.join(QStringLiteral(", ")))
            .arg(probedRows)
            .arg(key, probed.join(QStringLiteral(", ")), bound, descending ? QStringLiteral("_DESC") : QString(),
                 direction, QString(filter).replace(QStringLiteral(" IN NOME)"), QStringLiteral(" IN NAME_)")))
            .arg(count),
        params);
    if (int(rows.size()) >= count)
        return rows;
    const QVariant walked =
        connection_.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 P.ID FROM PRODUTOS P%2 "
                                          "PLAN (P ORDER IDX_PRODUTOS_%3_ID%4) ORDER BY P.%3%5, P.ID%5)")
                               .arg(probedRows)
                               .arg(bound, key, descending ? QStringLiteral("_DESC") : QString(), direction),
                           part.params);
    if (walked.toInt() < probedRows) // the walk reached the end of the list
        return rows;
    return fetch(
        QStringLiteral("SELECT ID, %1, %2 FROM PRODUTOS P%3 PLAN SORT (P NATURAL) ORDER BY P.%1%4, P.ID%4 ROWS %5")
            .arg(key, columns_.join(QStringLiteral(", ")), where, direction)
            .arg(count),
        params);
}

std::vector<ProductListRow> ProductPages::read(const std::vector<Part>& parts, bool descending, int count)
{
    std::vector<ProductListRow> rows;
    if (count <= 0 || filterCannotMatch(query_))
        return rows;
    for (const Part& part : parts) {
        std::vector<ProductListRow> more = readPart(part, descending, count - int(rows.size()));
        std::move(more.begin(), more.end(), std::back_inserter(rows));
        if (int(rows.size()) >= count)
            break;
    }
    if (descending)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

// A key without a value stands among the products without one, which come first; each side of the key is
// asked for in parts that each follow the index, the products with a value bounded by it (every text is at
// least the empty text).
std::vector<ProductListRow> ProductPages::after(const std::optional<ProductKey>& key, int count)
{
    const QString k = keyColumn();
    if (!key)
        return read({{}}, false, count);
    if (key->value.isNull())
        return read({{QStringLiteral("%1 IS NULL AND ID > :ID").arg(k), {{QStringLiteral("ID"), key->id}}},
                     {QStringLiteral("%1 >= ''").arg(k), {}}},
                    false, count);
    return read({{QStringLiteral("%1 >= :VALOR AND (%1 > :VALOR OR ID > :ID)").arg(k),
                  {{QStringLiteral("VALOR"), key->value}, {QStringLiteral("ID"), key->id}}}},
                false, count);
}

std::vector<ProductListRow> ProductPages::from(const ProductKey& key, int count)
{
    return after(ProductKey{key.value, key.id - 1}, count);
}

std::vector<ProductListRow> ProductPages::before(const std::optional<ProductKey>& key, int count)
{
    const QString k = keyColumn();
    if (!key)
        return read({{}}, true, count);
    if (key->value.isNull())
        return read({{QStringLiteral("%1 IS NULL AND ID < :ID").arg(k), {{QStringLiteral("ID"), key->id}}}}, true,
                    count);
    return read({{QStringLiteral("%1 <= :VALOR AND (%1 < :VALOR OR ID < :ID)").arg(k),
                  {{QStringLiteral("VALOR"), key->value}, {QStringLiteral("ID"), key->id}}},
                 {QStringLiteral("%1 IS NULL").arg(k), {}}},
                true, count);
}

std::optional<ProductListRow> ProductPages::withCode(const QString& code)
{
    const ProductListQuery byCode{ProductOrder::ByCode, query_.nameContains};
    const ProductListQuery kept = std::exchange(query_, byCode);
    std::vector<ProductListRow> rows;
    try {
        rows = read({{QStringLiteral("CODIGO = :CODIGO"), {{QStringLiteral("CODIGO"), code}}}}, false, 1);
    } catch (...) {
        query_ = kept;
        throw;
    }
    query_ = kept;
    if (rows.empty())
        return std::nullopt;
    // The key in the list's own order.
    if (query_.order == ProductOrder::ByName)
        return withId(rows.front().id());
    return rows.front();
}

std::optional<ProductListRow> ProductPages::withId(int id)
{
    if (filterCannotMatch(query_))
        return std::nullopt;
    QString sql = QStringLiteral("SELECT ID, %1, %2 FROM PRODUTOS WHERE ID = :ID")
                      .arg(keyColumn(), columns_.join(QStringLiteral(", ")));
    if (const QString filter = filterCondition(query_); !filter.isEmpty())
        sql += QStringLiteral(" AND ") + filter;
    QVariantMap params{{QStringLiteral("ID"), id}};
    addFilterParam(query_, params);
    std::vector<ProductListRow> rows = fetch(sql, params);
    return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
}

ProductKeySample sampleProductKeys(Connection& connection, const ProductListQuery& query, int size)
{
    ProductKeySample sample;
    if (filterCannotMatch(query))
        return sample;
    const QString filter = filterCondition(query);
    QVariantMap params;
    addFilterParam(query, params);
    // In the table's own order, the cheapest pass; the keys are sorted afterwards.
    QSqlQuery rows = connection.execute(
        QStringLiteral("SELECT ID, %1 FROM PRODUTOS%2")
            .arg(orderColumn(query.order), filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter),
        params);
    // Each product is kept with the same chance (reservoir sampling), the same products for the same table.
    QRandomGenerator chance(20261219);
    sample.keys.reserve(std::size_t(size));
    while (rows.next()) {
        ++sample.count;
        ProductKey key{rows.value(1), rows.value(0).toInt()};
        if (sample.count <= size)
            sample.keys.push_back(std::move(key));
        else if (const qint64 slot = qint64(chance.bounded(quint64(sample.count))); slot < size)
            sample.keys[std::size_t(slot)] = std::move(key);
    }
    throwIfFailed(rows);
    rows.finish();
    std::sort(sample.keys.begin(), sample.keys.end(), keyBefore);
    return sample;
}

} // namespace zelmar
