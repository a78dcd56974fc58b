/*
 * Splits the lines of a stock count over two read-only grids, the products counted and those still
 * waiting, and moves a line across when it is counted. Each grid shows its own model, whose
 * columns are a heading, a function that takes the value from the line and, for quantities, a
 * number pattern. show() fills both models from a whole count; showCounted() then changes single
 * lines, so an entry needs no full reload.
 */
#include "reports/StockCountLists.h"

#include "ledger/StockCount.h"

#include <QHeaderView>
#include <QTableView>

namespace zelmar {

namespace {

const QString kQuantityPattern = QStringLiteral("##,##0.0##");

// The difference is not kept in the line: countDifference() works it out from the line itself, so
// a line with a new total needs no second field set.
QList<RowColumn<StockCountLine>> countedColumns()
{
    return {
        {QStringLiteral("Código"), [](const StockCountLine& l) { return QVariant(l.code); }},
        {QStringLiteral("Produto"), [](const StockCountLine& l) { return QVariant(l.name); }},
        {QStringLiteral("Esperado"), [](const StockCountLine& l) { return QVariant(l.expected); }, kQuantityPattern},
        {QStringLiteral("Contado"), [](const StockCountLine& l) { return QVariant(l.counted.value_or(0.0)); },
         kQuantityPattern},
        {QStringLiteral("Diferença"), [](const StockCountLine& l) { return QVariant(countDifference(l)); },
         kQuantityPattern}};
}

QList<RowColumn<StockCountLine>> uncountedColumns()
{
    return {
        {QStringLiteral("Código"), [](const StockCountLine& l) { return QVariant(l.code); }},
        {QStringLiteral("Produto"), [](const StockCountLine& l) { return QVariant(l.name); }},
        {QStringLiteral("Esperado"), [](const StockCountLine& l) { return QVariant(l.expected); }, kQuantityPattern}};
}

QTableView* makeLineGrid(QWidget* parent, const QString& objectName, QAbstractItemModel* model)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(objectName);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false); // Tab leaves the list for the buttons below it
    grid->setWordWrap(false);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(grid->fontMetrics().horizontalAdvance(QStringLiteral("000.000,0"))
                                                    + 12);
    // Column 1 is the product name in both column lists and takes the width left over; a column
    // put before it would stretch instead. The section exists only once the model is set.
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    return grid;
}

// The first row with exactly this code, or -1. The comparison minds upper and lower case, so
// callers pass a code already normalised.
int rowOf(const std::vector<StockCountLine>& rows, const QString& code)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].code == code)
            return int(i);
    return -1;
}

} // namespace

// The models come before the grids in the class, and so are built before makeLineGrid() takes
// them.
StockCountLists::StockCountLists(QWidget* window)
    : QObject(window), counted_(new LineModel(countedColumns(), this)),
      uncounted_(new LineModel(uncountedColumns(), this)),
      countedGrid_(makeLineGrid(window, QStringLiteral("DBGrid1"), counted_)),
      uncountedGrid_(makeLineGrid(window, QStringLiteral("DBGrid2"), uncounted_))
{}

void StockCountLists::show(const std::vector<StockCountLine>& lines)
{
    std::vector<StockCountLine> counted;
    std::vector<StockCountLine> uncounted;
    // The test is whether a quantity was entered, not whether it differs from zero: a product
    // counted as 0 goes to the counted list. Lines keep their order within each list.
    for (const StockCountLine& line : lines)
        (line.counted ? counted : uncounted).push_back(line);
    counted_->setRows(std::move(counted));
    uncounted_->setRows(std::move(uncounted));
}

void StockCountLists::clear()
{
    counted_->setRows({});
    uncounted_->setRows({});
}

// The pointer leads into a model's own rows, so use it before show(), clear() or showCounted()
// changes them.
const StockCountLine* StockCountLists::lineOf(const QString& code) const
{
    for (const LineModel* model : {counted_, uncounted_})
        if (const int row = rowOf(model->rows(), code); row >= 0)
            return &model->row(row);
    return nullptr;
}

void StockCountLists::showCounted(const QString& code, double total)
{
    int row = rowOf(counted_->rows(), code);
    if (row >= 0) {
        StockCountLine line = counted_->row(row);
        line.counted = total;
        counted_->update(row, line);
    } else {
        const int waiting = rowOf(uncounted_->rows(), code);
        if (waiting < 0)
            return;
        // Copied before remove() takes the row away. With 4 lines already counted, the appended
        // one becomes row 4 (from 0), which is rowCount() - 1.
        StockCountLine line = uncounted_->row(waiting);
        line.counted = total;
        uncounted_->remove(waiting);
        counted_->append(line);
        row = counted_->rowCount() - 1;
    }
    countedGrid_->selectRow(row);
    countedGrid_->scrollTo(counted_->index(row, 0));
}

} // namespace zelmar
