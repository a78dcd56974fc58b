#pragma once

#include "data/StockLookups.h"
#include "ledger/ListPosting.h"
#include "stock/PendingLines.h"
#include "ui/BoxTable.h"

#include <QDate>
#include <QList>
#include <QObject>

#include <functional>

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace zelmar {

struct AppContext;
class DateEdit;
class Dialogs;
class Window;

// The header boxes both windows open with: Edit7, the document number under `documentLabel`, and MaskEdit1
// "Data", a date box, kept in the window's `documentBox` and `dateBox`.
QList<BoxRow> documentAndDateRows(const QString& documentLabel, QLineEdit*& documentBox, DateEdit*& dateBox);
// The date the list is posted on: the date box's, a blank box taking today's; an impossible date is refused
// (dateInBox) and gives nullopt.
std::optional<QDate> postingDate(DateEdit* box, Dialogs& dialogs, QWidget* parent);

// The part the goods receipt and the goods issue share: the product, quantity, cost and sale boxes, the
// "&Confirme" button that adds a line to the pending list, the list's grid, "Total Custo" and "&Estornar".
class PendingListPanel : public QObject {
    Q_OBJECT
public:
    PendingListPanel(AppContext& context, Window& window);

    // The window's layout: `heading`, the window's `header` beside the boxes and "&Confirme", `belowHeader`
    // when there is one, then the grid with the total and "&Estornar", and the window's `buttons`.
    void layOutWindow(const QString& heading, QLayout* header, QLayout* belowHeader,
                      const QList<QPushButton*>& buttons);

    QLineEdit* productBox() const { return productBox_; }
    PendingLinesModel& lines() const { return *lines_; }
    // The product the product box last found.
    const std::optional<ProductFacts>& currentProduct() const { return product_; }

    void appendLine(PendingLine line);
    // Processes the list (postListLines), each line posted as `requestFor` makes it, each posted line leaving the
    // grid at once; then shows the total of the lines left.
    ListPostingOutcome post(const std::function<PostingRequest(const PendingLine&)>& requestFor);
    // A refused run is said: which line was refused and why, that the lines before it were posted and that it
    // stays in the list with the lines after it. True when the run did not post the whole list.
    bool tellIfRefused(const ListPostingOutcome& outcome);
    void showTotal();
    // Product code, quantity, cost, product name and stock, as entering the product box leaves them.
    void clearProduct();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void productCodeLeft();
    void costLeft();
    void productSearchClicked();
    void addLineClicked();
    void removeLineClicked();
    QString productCode() const;

    AppContext& context_;
    Window& window_;
    bool saleFollowsCost_;
    std::optional<ProductFacts> product_;
    PendingLinesModel* lines_;
    QLineEdit* productBox_ = nullptr; // Edit1
    QLabel* productBoxLabel_ = nullptr;
    QLineEdit* quantityBox_ = nullptr;   // Edit3
    QLineEdit* costBox_ = nullptr;       // Edit5
    QLineEdit* saleBox_ = nullptr;       // Edit4
    QLabel* productNameLabel_ = nullptr; // Label2
    QLabel* stockLabel_ = nullptr;       // Label15
    QLabel* totalCostLabel_ = nullptr;   // Label11
    QTableView* linesGrid_ = nullptr;    // DBGrid1
    QVBoxLayout* entryLayout_;
    QVBoxLayout* listLayout_;
};

} // namespace zelmar
