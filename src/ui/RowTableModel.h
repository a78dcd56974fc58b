#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace zelmar {

// One column of a RowTableModel: what it shows of a row and, with a setter, how an edited value goes back.
template <typename Row>
struct RowColumn {
    using Getter = std::function<QVariant(const Row&)>;
    // Takes an edited value, a number for a column with a pattern (typed in the locale's form); false refuses
    // it and the row stays as it was.
    using Setter = std::function<bool(Row&, const QVariant&)>;

    // A constructor rather than member defaults: GCC 12 crashes on a defaulted std::function member here.
    RowColumn(QString heading, Getter getter, QString numberPattern = QString(), Qt::Alignment cellAlignment = {},
              Setter setter = Setter())
        : title(std::move(heading)), value(std::move(getter)), pattern(std::move(numberPattern)),
          alignment(cellAlignment), setValue(std::move(setter))
    {
    }

    QString title;
    Getter value;
    QString pattern;         // number pattern (core/NumberFormat) for a numeric value
    Qt::Alignment alignment; // none: numbers to the right, everything else to the left
    Setter setValue;         // none: the column is read-only
};

namespace rowcells {
// The shown text: a number through the pattern (or in its shortest form), a date as "dd/mm/yy", NULL as "".
QString displayText(const QVariant& value, const QString& pattern);
Qt::Alignment alignment(const QVariant& value, Qt::Alignment given);
// What an editor starts from: a number with a pattern as the plain number in the locale's form.
QVariant editValue(const QVariant& value, const QString& pattern);
// The edited value as the setter gets it; nullopt when a column with a pattern was given no number.
std::optional<QVariant> typedValue(const QVariant& edited, const QString& pattern);
} // namespace rowcells

// Rows held in memory (receipt lines, order items, label tables) as a table model. The rows change only
// through the model, so that views hear of every insert, removal and change.
template <typename Row>
class RowTableModel : public QAbstractTableModel {
public:
    using Column = RowColumn<Row>;

    explicit RowTableModel(QList<Column> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), columns_(std::move(columns))
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        const Column& column = columns_[index.column()];
        const QVariant value = column.value(rows_[std::size_t(index.row())]);
        switch (role) {
        case Qt::DisplayRole: return rowcells::displayText(value, column.pattern);
        case Qt::EditRole: return rowcells::editValue(value, column.pattern);
        case Qt::TextAlignmentRole: return rowcells::alignment(value, column.alignment).toInt();
        default: return QVariant();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < columns_.size())
            return columns_[section].title;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (index.isValid() && columns_[index.column()].setValue)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        if (!index.isValid() || role != Qt::EditRole || !columns_[index.column()].setValue)
            return false;
        const Column& column = columns_[index.column()];
        const std::optional<QVariant> typed = rowcells::typedValue(value, column.pattern);
        if (!typed || !column.setValue(rows_[std::size_t(index.row())], *typed))
            return false;
        rowChanged(index.row()); // other cells of the row may follow from this one
        return true;
    }

    const std::vector<Row>& rows() const { return rows_; }
    const Row& row(int position) const { return rows_.at(std::size_t(position)); }
    QString displayText(int row, int column) const { return data(index(row, column), Qt::DisplayRole).toString(); }

    void setRows(std::vector<Row> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    void append(Row row) { insert(rowCount(), std::move(row)); }

    void insert(int position, Row row)
    {
        if (position < 0 || position > rowCount())
            throw std::out_of_range("no such place among the rows");
        beginInsertRows(QModelIndex(), position, position);
        rows_.insert(rows_.begin() + position, std::move(row));
        endInsertRows();
    }

    void remove(int position)
    {
        requireRow(position);
        beginRemoveRows(QModelIndex(), position, position);
        rows_.erase(rows_.begin() + position);
        endRemoveRows();
    }

    void update(int position, Row row)
    {
        requireRow(position);
        rows_[std::size_t(position)] = std::move(row);
        rowChanged(position);
    }

private:
    void requireRow(int position) const
    {
        if (position < 0 || position >= rowCount())
            throw std::out_of_range("no such row");
    }

    void rowChanged(int position)
    {
        emit dataChanged(index(position, 0), index(position, columnCount() - 1));
    }

    QList<Column> columns_;
    std::vector<Row> rows_;
};

} // namespace zelmar
