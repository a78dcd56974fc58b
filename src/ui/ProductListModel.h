#pragma once

#include "data/ProductPages.h"
#include "ui/DatasetGrid.h"

#include <QAbstractTableModel>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zelmar {

class Connection;
class ReadAside;

// The products of a list as a grid shows them, read as they are shown: the model holds a screenful of rows
// (the window) and the product under the cursor, and reads the rows after or before them through the index of
// the list's order (ProductPages). Memory does not grow with the table.
//
// The cursor is the product the window's boxes show; scrolling moves the window and leaves the cursor, the
// movement keys move the cursor and the window follows. A list longer than its window is counted, and a
// sample of its keys taken, on an attachment of its own (sampleProductKeys): the scroll bar stands for the
// whole list through that sample, a position on it being the key at that share of the list.
class ProductListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Keys sampled for the scroll bar: a position is then within a 2,048th of the list.
    static constexpr int sampledKeys = 2048;

    ProductListModel(Connection& connection, QList<GridColumn> columns, QObject* parent = nullptr);
    ~ProductListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QString displayText(int row, int column) const;

    // Which products, in what order; the cursor stays on its product while the list holds it, else it goes to
    // the first one. Reads the window, unless the list was already so (or `always`).
    void setQuery(ProductListQuery query, bool always = false);
    // The list as `query` gives it, the cursor on the first product in the order `firstOf` where the list holds
    // it: a window that shows a table in another order from its first row.
    void startOnFirst(ProductOrder firstOf, ProductListQuery query);
    const ProductListQuery& query() const { return pages_.query(); }
    // How many rows the view shows at once.
    void setVisibleRows(int rows);

    // Runs before the cursor leaves its product (a window posts the product's pending edits); what it throws
    // stops the move.
    void setBeforeMove(std::function<void()> beforeMove) { beforeMove_ = std::move(beforeMove); }
    bool isEmpty() const { return !cursor_; }
    std::optional<int> currentId() const;
    // A column of the product under the cursor (NULL for none).
    QVariant currentValue(const QString& column) const;
    // The model row of the cursor, -1 while it is scrolled out of the window.
    int cursorRow() const { return cursorRow_; }
    // True while the model tells its views of rows it has already changed.
    bool following() const { return following_; }

    void first();
    void last();
    // Moves the cursor `rows` products on (back when negative), stopping at the ends of the list.
    void moveBy(int rows);
    void next() { moveBy(1); }
    void prior() { moveBy(-1); }
    void moveToRow(int modelRow);
    // By the code's index; false when the list holds no product with this code.
    bool moveToCode(const QString& code);
    bool moveToId(int id);
    // Reads the cursor's product again (after it was written) and shows it where it stands, or at its new place;
    // the list's first product when it is no longer there.
    void reload();
    // The product under the cursor was deleted: the one after it takes its place, at the end the one before.
    void removeCurrent();
    // A product was added to the list (its key in the list's order): the cursor goes to it and the count goes
    // up by one.
    void productAdded(const ProductKey& key);

    // Scrolling: the window moves, the cursor stays.
    void scrollBy(int rows);
    // Shows the list from the product at `fraction` (0 the first, 1 the last screenful).
    void scrollToFraction(double fraction);
    // Where the window stands in the list, 0 at the start and 1 at the end.
    double windowFraction() const;
    bool windowAtStart() const { return atStart_; }
    bool windowAtEnd() const { return atEnd_; }
    // The number of products of the list, once known.
    std::optional<qint64> count() const { return count_; }
    // Rows read from the database so far.
    qint64 rowsFetched() const { return pages_.rowsFetched(); }

signals:
    // Another product is under the cursor.
    void cursorMoved();
    // The count became known or changed.
    void countChanged();
    // The count could not be taken; the list still pages.
    void countFailed(const QString& databaseText);
    // The window shows other rows (the scroll bar follows).
    void windowMoved();

private:
    int capacity() const { return visibleRows_; }
    void setWindow(std::vector<ProductListRow> rows, bool atStart, bool atEnd);
    void readFirst();
    void readLast();
    // Reads the window that shows `row` at model row `wanted` (or as near as the list allows); false when the
    // list does not hold the row.
    bool placeAround(const ProductListRow& row, int wanted);
    void placeOrReadFirst(const std::optional<ProductListRow>& row, int wanted);
    bool placeInWindow(const ProductListRow& row);
    void findCursorInWindow();
    void moveCursorTo(const std::optional<ProductListRow>& row, int wanted);
    void announceIfMoved(const std::optional<int>& before);
    void countOrSample();
    void recount();
    void takeSample(const Connection& connection);
    // Stops the sampling under way without waiting for it: the operator does not wait for a read whose answer
    // is of no use any more.
    void dropSampling();
    void sampleTaken(int generation, const ProductKeySample& sample);

    Connection& connection_;
    ProductPages pages_;
    QList<GridColumn> columns_;
    std::function<void()> beforeMove_;
    std::vector<ProductListRow> rows_; // the window
    bool atStart_ = true;              // nothing comes before the window's first row
    bool atEnd_ = true;                // nothing comes after its last row
    std::optional<ProductListRow> cursor_;
    int cursorRow_ = -1;
    int visibleRows_ = 40; // a first screen before the view has its size
    bool following_ = false;
    std::optional<qint64> count_;
    std::optional<ProductKeySample> sample_;
    int generation_ = 0; // of the list: a sample of an earlier list is dropped
    std::unique_ptr<ReadAside> sampling_;
    std::vector<std::unique_ptr<ReadAside>> stopping_; // dropped samplings until they end
};

} // namespace zelmar
