#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>
#include <vector>

namespace zelmar {

class Connection;

// The order a product list is read in. Products that share a code or a name follow their ID; a product
// without one comes first.
enum class ProductOrder { ByCode, ByName };

// The column a list of this order is sorted on (CODIGO, NOME).
QString orderColumn(ProductOrder order);

// Where a product stands in its list: the value of the order's column and the product's ID.
struct ProductKey {
    QVariant value;
    int id = 0;
    bool operator==(const ProductKey& other) const { return id == other.id && value == other.value; }
};

// One product as a list shows it: its key and the columns read, in the order they were asked for.
struct ProductListRow {
    ProductKey key;
    QVector<QVariant> values;
    int id() const { return key.id; }
};

// Which products a list holds and in what order.
struct ProductListQuery {
    ProductOrder order = ProductOrder::ByCode;
    // Only products whose NOME holds this text as it stands (no character of it is a wildcard, case counts);
    // an empty text lists every product with a name. Without one, every product.
    std::optional<QString> nameContains;
    bool operator==(const ProductListQuery& other) const = default;
};

// How many products a list holds and keys spread evenly over it, in the list's order: where a scroll bar
// position falls in the list, and where a product falls on the bar.
struct ProductKeySample {
    qint64 count = 0;
    std::vector<ProductKey> keys;
    // The key that stands at `fraction` (0 to 1) of the list.
    ProductKey keyAt(double fraction) const;
    // The share of the list (0 to 1) that comes before `key`.
    double fractionBefore(const ProductKey& key) const;
};

// True when `a` comes before `b` in a list, as the database orders them.
bool keyBefore(const ProductKey& a, const ProductKey& b);

// Products read a page at a time through the index of their order: the rows after or before a key, never an
// offset, so a page costs the same at the start and at the end of a list of any length. Nothing but the page
// asked for is held.
class ProductPages {
public:
    // `columns` are the product columns each row carries (fixed names, never typed text).
    ProductPages(Connection& connection, QStringList columns);

    void setQuery(ProductListQuery query) { query_ = std::move(query); }
    const ProductListQuery& query() const { return query_; }
    const QStringList& columns() const { return columns_; }
    int columnIndex(const QString& column) const { return int(columns_.indexOf(column)); }

    // Up to `count` rows after `key`, in order (from the list's first row without one).
    std::vector<ProductListRow> after(const std::optional<ProductKey>& key, int count);
    // Up to `count` rows from `key` on: the key's own row first, when the list holds it.
    std::vector<ProductListRow> from(const ProductKey& key, int count);
    // Up to `count` rows before `key`, in order (up to the list's last row without one).
    std::vector<ProductListRow> before(const std::optional<ProductKey>& key, int count);
    // The list's first product with exactly this code, found through the code's index.
    std::optional<ProductListRow> withCode(const QString& code);
    // The product with this ID, when the list holds it.
    std::optional<ProductListRow> withId(int id);

    // Rows fetched so far, every page and look-up counted.
    qint64 rowsFetched() const { return rowsFetched_; }

    // A walk along the index with a name filter that meets this many rows without filling its page, and the list
    // going on, finds a rare text: the rest is read by one pass over the table.
    static constexpr int probedRows = 4000;

private:
    struct Part {
        QString condition;
        QVariantMap params;
    };
    std::vector<ProductListRow> read(const std::vector<Part>& parts, bool descending, int count);
    std::vector<ProductListRow> readPart(const Part& part, bool descending, int count);
    QString walkSql(const QString& where, bool descending, int count) const;
    std::vector<ProductListRow> fetch(const QString& sql, const QVariantMap& params);
    QString keyColumn() const;

    Connection& connection_;
    QStringList columns_;
    ProductListQuery query_;
    qint64 rowsFetched_ = 0;
};

// Counts the products of a list and takes up to `size` of their keys, evenly at random, in one pass over the
// table; run on an attachment of its own, since the pass reads every product.
ProductKeySample sampleProductKeys(Connection& connection, const ProductListQuery& query, int size);

} // namespace zelmar
