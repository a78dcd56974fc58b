#pragma once

#include "data/FieldInfo.h"

#include <QDate>
#include <QHash>
#include <QMultiHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zelmar {

class Connection;
class Dataset;

enum class DatasetState { Inactive, Browse, Insert, Edit };

// Something shown from a dataset's current row (a bound box, a grid) that must hand its pending text
// to the row before the dataset posts or moves.
class DataLink {
public:
    virtual ~DataLink() = default;
    virtual void updateRecord() = 0;
};

// One row of a dataset, as a filter predicate or a sort sees it.
class DatasetRow {
public:
    DatasetRow(const Dataset& dataset, const QVector<QVariant>& values) : dataset_(dataset), values_(values) {}
    const QVariant& value(const QString& field) const; // an unknown field reads as NULL
    double number(const QString& field) const;
    bool isNull(const QString& field) const { return value(field).isNull(); }
    // A text column's value without copying it (NULL or another type: empty), for predicates that run
    // over every row.
    QStringView text(const QString& field) const;

private:
    const Dataset& dataset_;
    const QVector<QVariant>& values_;
};

// Rows of a table or query with a cursor, read into memory; writes go to the table by ID at once.
class Dataset : public QObject {
    Q_OBJECT
public:
    // A dataset on a table: "SELECT * FROM <table>" unless setSql gives another statement over it.
    Dataset(Connection& connection, const QString& table, QObject* parent = nullptr);
    // A read-only dataset over any query.
    static Dataset* query(Connection& connection, const QString& sql, QObject* parent = nullptr);

    Connection& connection() const { return connection_; }
    const QString& table() const { return table_; }

    void setSql(const QString& sql) { sql_ = sql; }
    void setParam(const QString& name, const QVariant& value) { params_[name] = value; }
    // The generator whose value the new row's ID gets as soon as a row is appended.
    void setGenerator(const QString& generator) { generator_ = generator; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    void open();
    void close();
    void refresh(); // reads the rows again and stays on the same ID where it still exists
    // Reads the current row again from the table by its ID (another statement wrote it) and places it in the
    // view; a row no longer there leaves the dataset. Any pending insert or edit is posted first.
    void refreshRow();
    bool isOpen() const { return state_ != DatasetState::Inactive; }

    // Cursor; positions count from 0 over the rows that pass the filter, in sort order (rows with equal sort
    // values keep the order they were read or added in).
    int count() const { return int(view_.size()); }
    bool isEmpty() const { return view_.empty(); }
    int recNo() const { return current_; }
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void prior();
    void next();
    void last();
    void moveTo(int position);
    enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };
    // Moves to the first row in view order whose value matches. An exact, case-sensitive search while
    // browsing goes through a hash index of the column, made on first use and kept up to date.
    bool locate(const QString& field, const QVariant& value, int options = 0);

    const std::vector<FieldInfo>& fields() const { return fields_; }
    int fieldIndex(const QString& field) const; // -1 when unknown
    const FieldInfo& field(const QString& field) const;

    // Values of the current row; an unknown field or an empty dataset raises an error.
    QVariant value(const QString& field) const;
    bool isNull(const QString& field) const;
    QString text(const QString& field) const;  // NULL reads as ""
    double number(const QString& field) const; // NULL reads as 0
    int integer(const QString& field) const;
    QDate date(const QString& field) const;
    QByteArray blob(const QString& field) const;
    // The value of another row without moving the cursor (grids).
    QVariant valueAt(int position, const QString& field) const;

    // Sets a value of the current row, starting an edit when browsing; text is cut to the column width.
    void setValue(const QString& field, const QVariant& value);

    DatasetState state() const { return state_; }
    void append();
    void edit();
    // Hands the bound boxes' text to the row, then writes a pending insert or edit (none: nothing). The row
    // takes its place in the sort order and the cursor stays on it; a row the filter no longer lets through
    // leaves the view and the cursor goes to the first row.
    void post();
    void cancel();
    void remove();
    // Takes the current row out of the dataset without writing: another statement has deleted it. The cursor
    // stays at the same position, as after remove().
    void forgetRow();

    // Client-side order: field names, each optionally followed by " DESC". Values compare by column type.
    void setSort(const QStringList& fields);
    // Narrows the sorted rows to those the predicate lets through; the order is kept, not sorted again.
    void setFilter(std::function<bool(const DatasetRow&)> predicate);
    void clearFilter() { setFilter(nullptr); }
    // The same for a predicate on one text column (a NULL never passes). It runs over the column's values laid
    // out in sort order, read once on first use and kept right as rows are written, so filtering as the
    // operator types does not visit every row's values.
    void setTextFilter(const QString& field, std::function<bool(QStringView)> predicate);

    void addDataLink(DataLink* link) { links_.push_back(link); }
    void removeDataLink(DataLink* link);

signals:
    void afterInsert(); // a row was appended and its ID drawn
    void beforePost();
    void afterPost();
    void afterScroll(); // the current row changed
    void rowsChanged(); // rows were read again, filtered or sorted: any row may have changed
    // One row changed in place (positions in the view as it stands after the change). A moved row may also
    // hold other values; rowChanged follows for it at its new place.
    void rowInserted(int position);
    void rowRemoved(int position);
    void rowMoved(int from, int to);
    void rowChanged(int position);
    void stateChanged();
    void fieldChanged(const QString& field);

private:
    struct ReadOnlyTag {};
    Dataset(Connection& connection, const QString& sql, ReadOnlyTag, QObject* parent);

    struct SortKey {
        int column;
        bool descending;
    };
    // A column value as an exact-match index holds it.
    struct IndexKey {
        bool null = false;
        qint64 number = 0;
        QString text;
        bool operator==(const IndexKey& other) const = default;
        friend size_t qHash(const IndexKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.null, key.number, key.text);
        }
    };
    using ColumnIndex = QMultiHash<IndexKey, int>;
    // One text column's values in sort order, their characters side by side.
    struct TextColumn {
        struct Entry {
            int raw;
            int length; // -1: NULL
            qsizetype offset;
        };
        int column = -1;
        std::vector<Entry> entries; // as order_
        std::vector<QChar> characters;
        qsizetype builtSize = 0;
    };

    void readRows();
    void parseSort();
    void sortRows();
    void applyFilter();
    bool applyTextFilter();
    TextColumn::Entry textEntry(TextColumn& text, int raw) const;
    void placeText(std::size_t position, int raw);
    void narrowView();
    bool passesFilter(int raw) const;
    int compareRows(const QVector<QVariant>& a, const QVector<QVariant>& b) const;
    bool rowBefore(int a, int b) const;
    int sortedPosition(const std::vector<int>& sequence, int raw, const QVector<QVariant>& values) const;
    int viewPosition(int raw) const; // -1 when the row is not in the view
    void placeRow(int raw);
    void takeOut(int raw);
    void filterChanged();
    void announcePlaced(int from, int to);
    void unplaceRow(int raw, const QVector<QVariant>& placedValues);
    bool indexable(int column) const;
    IndexKey indexKey(int column, const QVariant& value) const;
    std::optional<IndexKey> lookupKey(int column, const QVariant& value) const;
    ColumnIndex& columnIndex(int column);
    void indexRow(int raw, const QVector<QVariant>& values);
    void unindexRow(int raw, const QVector<QVariant>& values);
    std::optional<int> indexedLocate(int column, const QVariant& value);
    int scanLocate(int column, const QVariant& value, int options) const;
    void setCurrent(int position);
    void requireRow() const;
    void requireWritable() const;
    bool hasKey() const { return keyIndex_ >= 0; }
    void insertRow(QVector<QVariant>& row);
    void updateRow(const QVector<QVariant>& row, const QVector<QVariant>& original);
    QVariant cutToWidth(int index, const QVariant& value) const;
    const QVector<QVariant>& currentRow() const;
    QVector<QVariant>& currentRow();

    Connection& connection_;
    QString table_;
    QString sql_;
    QVariantMap params_;
    QString generator_;
    bool readOnly_ = false;

    std::vector<FieldInfo> fields_;
    QHash<QString, int> fieldIndexes_; // by upper-case name
    mutable QString lastField_;        // the last name looked up, as a filter asks for it row after row
    mutable int lastFieldIndex_ = -1;
    int keyIndex_ = -1;
    // Rows as read or added; a deleted row stays as an empty slot so the others keep their numbers.
    std::vector<QVector<QVariant>> rows_;
    std::vector<int> order_;             // every row, in sort order
    std::vector<char> passes_;           // by row: the filter lets it through
    std::vector<int> view_;              // positions -> rows: order_ narrowed by the filter
    std::vector<int> viewBefore_;        // what view_ was before the last filter, to tell whether it changed
    std::map<int, ColumnIndex> indexes_; // by column, made on first exact locate
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;

    DatasetState state_ = DatasetState::Inactive;
    QVector<QVariant> original_; // the row before an edit, to restore on cancel and to find changed columns

    QStringList sort_;
    std::vector<SortKey> sortKeys_;
    std::function<bool(const DatasetRow&)> filter_;
    QString textFilterField_; // the column filter_ tests, when it came from setTextFilter
    std::function<bool(QStringView)> textPredicate_;
    std::optional<TextColumn> textColumn_;
    std::vector<DataLink*> links_;
};

} // namespace zelmar
