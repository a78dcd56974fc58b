#pragma once

#include "data/StockLookups.h"
#include "stock/PendingLines.h"

#include <QObject>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace zelmar {

struct AppContext;
class Window;

// The part the goods receipt and the goods issue share: the product, quantity, cost and sale boxes, the
// "&Confirme" button that adds a line to the pending list, the list's grid, "Total Custo" and "&Estornar".
class PendingListPanel : public QObject {
    Q_OBJECT
public:
    PendingListPanel(AppContext& context, Window& window);

    // The boxes and "&Confirme", then the grid with the total and "&Estornar", for the window to lay out.
    QVBoxLayout* entryLayout() const { return entryLayout_; }
    QVBoxLayout* listLayout() const { return listLayout_; }

    QLineEdit* productBox() const { return edit1_; }
    QLineEdit* costBox() const { return edit5_; }
    QLineEdit* saleBox() const { return edit4_; }
    QTableView* grid() const { return dbGrid1_; }
    PendingLinesModel& lines() const { return *lines_; }
    // The product the product box last found.
    const std::optional<ProductFacts>& currentProduct() const { return product_; }

    void appendLine(PendingLine line);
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
