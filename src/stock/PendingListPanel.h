#pragma once

#include "data/StockLookups.h"
#include "stock/ListPosting.h"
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
// "Data", a date box.
QList<BoxRow> documentAndDateRows(const QString& documentLabel);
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

    QLineEdit* productBox() const { return edit1_; }
    PendingLinesModel& lines() const { return *lines_; }
    // The product the product box last found.
    const std::optional<ProductFacts>& currentProduct() const { return product_; }

    void appendLine(PendingLine line);
    // Processes the list: each line posted as `common` asks (kind, date, history, document, parties) for the
    // line's product and quantity, with what `perLine` adds; then shows the total of the lines left.
    ListPostingOutcome post(const PostingRequest& common,
                            const std::function<void(PostingRequest&, const PendingLine&)>& perLine = {});
    // A refused run is said (tellLineRefused); true when the run did not post the whole list.
    bool tellIfRefused(const ListPostingOutcome& outcome);
    void showTotal();
    // Product code, quantity, cost, product name and stock, as entering the product box leaves them.
    void clearProduct();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Edit1Exit();
    void Edit5Exit();
    void SpeedButton1Click();
    void BitBtn1Click();
    void BitBtn4Click();
    QString productCode() const;

    AppContext& context_;
    Window& window_;
    bool saleFollowsCost_;
    std::optional<ProductFacts> product_;
    PendingLinesModel* lines_;
    QLineEdit* edit1_;
    QLineEdit* edit3_;
    QLineEdit* edit5_;
    QLineEdit* edit4_;
    QLabel* label2_;
    QLabel* label15_;
    QLabel* label11_;
    QTableView* dbGrid1_;
    QVBoxLayout* entryLayout_;
    QVBoxLayout* listLayout_;
};

} // namespace zelmar
