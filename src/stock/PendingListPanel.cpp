/*
 * Runs the part of a stock window where lines are typed, listed, removed and posted. Leaving the
 * product box looks the product up and proposes its prices; confirming checks the boxes and
 * appends a line to the model behind the grid; posting takes the lines off it again. The total
 * label does not follow the model by itself, so the methods that change the lines call showTotal
 * afterwards. The constructor makes the widgets and two separate layouts, which reach the window
 * only through layOutWindow.
 */
#include "stock/PendingListPanel.h"

#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "data/StockLookups.h"
#include "registers/UnitLcProd.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/BoxValues.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/Window.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {
const QString kNotFound = QStringLiteral("        Produto Nao Localizado          ");
const QString kBadLine = QStringLiteral("|      Erro no preenchimento...      |");
} // namespace

// Only describes the boxes. The rows keep the address of the caller's pointer, which is filled
// when a table makes the boxes, so that pointer must still exist then.
QList<BoxRow> documentAndDateRows(const QString& documentLabel, QLineEdit*& documentBox, DateEdit*& dateBox)
{
    return {
        {.objectName = QStringLiteral("Edit7"), .label = documentLabel, .maxLength = 10, .keepIn = &documentBox},
        {.objectName = QStringLiteral("MaskEdit1"), .label = QStringLiteral("Data"), .makeBox = dateBoxIn(dateBox)}};
}

std::optional<QDate> postingDate(DateEdit* box, Dialogs& dialogs, QWidget* parent)
{
    // Today's date is written into the box itself, so the operator sees which date is used, and it
    // then takes the same path as a typed one.
    if (box->isBlank())
        box->setDate(QDate::currentDate());
    return dateInBox(box, dialogs, parent);
}

// The panel is a child of the window and the model a child of the panel, so Qt deletes them
// together. Whether the sale price follows the cost is read once here and holds for the panel's
// lifetime.
PendingListPanel::PendingListPanel(AppContext& context, Window& window)
    : QObject(&window), context_(context), window_(window), saleFollowsCost_(saleFollowsCost(context.connection())),
      lines_(makePendingLinesModel(this))
{
    // The order counts: the product box must stay first, because the form below places row 0 by
    // hand and the others in a loop.
    const BoxTable boxes(&window, nullptr,
                         {{.objectName = QStringLiteral("Edit1"),
                           .label = QStringLiteral("Produto"),
                           .rules = {.upperCase = true},
                           .hint = QStringLiteral("Codigo do Produto"),
                           .maxLength = 14,
                           .keepIn = &productBox_,
                           .keepLabelIn = &productBoxLabel_},
                          {.objectName = QStringLiteral("Edit3"),
                           .label = QStringLiteral("Quantidade"),
                           .rules = {.dotToComma = true},
                           .keepIn = &quantityBox_},
                          {.objectName = QStringLiteral("Edit5"),
                           .label = QStringLiteral("Custo"),
                           .rules = {.dotToComma = true},
                           .keepIn = &costBox_},
                          {.objectName = QStringLiteral("Edit4"),
                           .label = QStringLiteral("Venda"),
                           .rules = {.dotToComma = true},
                           .keepIn = &saleBox_}});
    // Takes no focus, so clicking it does not by itself move the focus out of the product box and
    // set off a lookup of a half-typed code.
    QToolButton* search = makeToolButton(&window,
                                         {.objectName = QStringLiteral("SpeedButton1"),
                                          .caption = QStringLiteral("..."),
                                          .onClick = [this] { productSearchClicked(); },
                                          .hint = QStringLiteral("Procurar o produto pelo nome"),
                                          .takesFocus = false});
    productNameLabel_ = makeLabel(&window, QString(), QStringLiteral("Label2"));
    stockLabel_ = makeLabel(&window, QString(), QStringLiteral("Label15"));
    QPushButton* confirm = makeButton(&window,
                                      {.objectName = QStringLiteral("BitBtn1"),
                                       .caption = QStringLiteral("&Confirme"),
                                       .onClick = [this] { addLineClicked(); },
                                       .hint = QStringLiteral("Confirmar a movimentação")});
    // The confirm button is not part of the box table, so the step from the last box to it is
    // added here.
    chainEnter({saleBox_, confirm});

    auto* product = new QHBoxLayout;
    product->addWidget(productBox_);
    product->addWidget(search);
    auto* form = new QFormLayout;
    form->addRow(productBoxLabel_, product);
    form->addRow(makeLabel(&window, QStringLiteral("Nome do Produto")), productNameLabel_);
    form->addRow(QString(), stockLabel_);
    // Starts at 1 because the product box already went in above, beside its search button.
    for (int row = 1; row < boxes.size(); ++row)
        form->addRow(boxes.labelAt(row), boxes.at(row));
    entryLayout_ = new QVBoxLayout;
    entryLayout_->addLayout(form);
    entryLayout_->addWidget(confirm, 0, Qt::AlignLeft);

    linesGrid_ = new QTableView(&window);
    linesGrid_->setObjectName(QStringLiteral("DBGrid1"));
    linesGrid_->setModel(lines_);
    linesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    linesGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    linesGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    linesGrid_->setTabKeyNavigation(false); // Tab leaves the list for the buttons below it
    // Section 1 is Nome in makePendingLinesModel; it takes the width the other columns leave.
    linesGrid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    totalCostLabel_ = makeLabel(&window, QString(), QStringLiteral("Label11"));
    totalCostLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    totalCostLabel_->setMinimumWidth(90);
    QPushButton* remove = makeButton(
        &window, {.objectName = QStringLiteral("BitBtn4"), .caption = QStringLiteral("&Estornar"), .onClick = [this] {
                      removeLineClicked();
                  }});
    auto* totals = new QHBoxLayout;
    totals->addWidget(remove);
    totals->addStretch(1);
    totals->addWidget(makeLabel(&window, QStringLiteral("Total Custo")));
    totals->addWidget(totalCostLabel_);
    listLayout_ = new QVBoxLayout;
    listLayout_->addWidget(linesGrid_, 1);
    listLayout_->addLayout(totals);

    // The filter sees the product box being entered, where a new line starts; the handlers below
    // see the boxes being left, where their contents are used.
    productBox_->installEventFilter(this);
    onFocusOut(productBox_, [this] { productCodeLeft(); });
    onFocusOut(costBox_, [this] { costLeft(); });
    showTotal();
}

bool PendingListPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the product box starts a new line; the window giving the focus back to it (after a message, a
    // line added) does not: it clears the line itself where it starts a new one.
    if (watched == productBox_ && event->type() == QEvent::FocusIn) {
        // Tab, Backtab and a mouse click thus clear the line, while a plain setFocus() does not,
        // as its default reason is OtherFocusReason.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::OtherFocusReason)
            clearProduct();
    }
    // The event is passed on in either case: the filter watches the focus and does not stop it.
    return QObject::eventFilter(watched, event);
}

QString PendingListPanel::productCode() const { return normaliseProductCode(productBox_->text()); }

// Leaves the sale box and product_ alone; productCodeLeft replaces them when the next product is
// found.
void PendingListPanel::clearProduct()
{
    productBox_->clear();
    quantityBox_->clear();
    costBox_->clear();
    productNameLabel_->clear();
    stockLabel_->clear();
}

// Runs when the box is left and also straight from the search. The normalised code is written
// back, so the box shows the code that is looked up, and an empty box ends it without a message.
void PendingListPanel::productCodeLeft()
{
    const QString code = productCode();
    productBox_->setText(code);
    if (code.isEmpty())
        return;
    product_ = findProduct(context_.connection(), code);
    const std::optional<ProductFacts>& product = product_;
    if (!product) {
        context_.dialogs.message(&window_, kNotFound);
        giveFocus(productBox_);
        return;
    }
    productNameLabel_->setText(product->name);
    stockLabel_->setText(QStringLiteral("Estoque..: ") + formatNumber(QStringLiteral("0.0"), product->stock));
    // Both prices are proposals the operator may overtype: addLineClicked reads the boxes and not
    // product_. Setting the text here does not run costLeft, which waits for the cost box to lose
    // the focus.
    costBox_->setText(formatNumber(QStringLiteral("0.00"), product->cost));
    saleBox_->setText(formatNumber(QStringLiteral("0.00"), product->salePrice));
}

void PendingListPanel::costLeft()
{
    if (!saleFollowsCost_)
        return;
    // The cost is copied with up to ten decimals, so a cost of four decimals is not cut to cents.
    // Text that is no number leaves the sale price as it was, and addLineClicked refuses it later.
    if (const std::optional<double> cost = parseNumber(costBox_->text()))
        saleBox_->setText(formatNumber(QStringLiteral("0.##########"), *cost));
}

void PendingListPanel::productSearchClicked()
{
    const std::optional<QString> picked = pickProduct(context_, &window_);
    if (!picked)
        return;
    productBox_->setText(*picked);
    // Setting the text does not count as leaving the box, so the lookup is called by hand before
    // the focus goes on to the quantity.
    productCodeLeft();
    giveFocus(quantityBox_);
}

// Each check returns before anything is appended and leaves the boxes filled, so the operator can
// correct the entry and confirm again.
void PendingListPanel::addLineClicked()
{
    // A price that is no number is refused with a message naming its box, rather than taken as 0.
    const std::optional<double> sale = numberInBox(saleBox_, context_.dialogs, &window_);
    if (!sale)
        return;
    const std::optional<double> cost = numberInBox(costBox_, context_.dialogs, &window_);
    if (!cost)
        return;
    const QString code = productCode();
    // A line of 0 would post a movement of nothing.
    const std::optional<double> quantity = boxNumber(quantityBox_->text());
    if (code.isEmpty() || !quantity || *quantity == 0) {
        context_.dialogs.message(&window_, kBadLine);
        return;
    }
    // Checked again because productCodeLeft reports an unknown code but leaves it in the box,
    // where it could still be confirmed.
    if (!findProduct(context_.connection(), code)) {
        context_.dialogs.message(&window_, kNotFound);
        giveFocus(productBox_);
        return;
    }
    // With neither order nor invoice set, the line stands for a plain movement.
    appendLine({.code = code,
                .name = productNameLabel_->text(),
                .quantity = *quantity,
                .cost = *cost,
                .salePrice = *sale,
                .order = std::nullopt});
    clearProduct();
    giveFocus(productBox_);
}

// Lines should be added through here: appending to lines_ directly would leave the old total on
// screen.
void PendingListPanel::appendLine(PendingLine line)
{
    lines_->append(std::move(line));
    showTotal();
}

void PendingListPanel::removeLineClicked()
{
    // Without a current row there is nothing to remove, and the question is not asked.
    const QModelIndex current = linesGrid_->currentIndex();
    if (!current.isValid())
        return;
    if (context_.dialogs.question(&window_, QStringLiteral("Deseja Excluir Este Registro ?"),
                                  QStringLiteral("Excluir")))
        lines_->remove(current.row());
    showTotal();
}

void PendingListPanel::showTotal()
{
    // Summed afresh from the whole list and not adjusted by the change, so it cannot drift as
    // lines come and go.
    totalCostLabel_->setText(formatNumber(QStringLiteral("#0.00"), pendingTotal(lines_->rows())));
}

// Call it once, after the window has built its own header: the layouts passed in and the panel's
// own two become part of the window's layout. belowHeader may be null, header may not. The list
// gets the stretch, so extra height goes to the grid.
void PendingListPanel::layOutWindow(const QString& heading, QLayout* header, QLayout* belowHeader,
                                    const QList<QPushButton*>& buttons)
{
    auto* top = new QHBoxLayout;
    top->addLayout(header);
    top->addSpacing(16);
    top->addLayout(entryLayout_);
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(makeHeading(&window_, heading));
    layout->addLayout(top);
    if (belowHeader)
        layout->addLayout(belowHeader);
    layout->addLayout(listLayout_, 1);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Right));
}

ListPostingOutcome PendingListPanel::post(const std::function<PostingRequest(const PendingLine&)>& requestFor)
{
    StockPosting posting(context_.connection());
    // The callback takes away row 0, which is the right line only as long as lines are posted from
    // the top and each is removed before the next.
    const ListPostingOutcome outcome =
        postListLines(posting, lines_->rows(), requestFor, [this] { lines_->remove(0); });
    // Needed after a refusal too, as the lines posted before it have already left the list.
    showTotal();
    return outcome;
}

// True means the run did not finish, so the caller must not go on as if the whole list had been
// posted. That includes an interrupted run, for which no message appears.
bool PendingListPanel::tellIfRefused(const ListPostingOutcome& outcome)
{
    if (outcome.complete())
        return false;
    if (!outcome.refusal) // an interrupted run says nothing: the program is ending
        return true;
    const QString code = lines_->rowCount() > 0 ? lines_->row(0).code : QString();
    QString said =
        QStringLiteral("A linha %1 da lista (produto %2) não foi lançada.").arg(outcome.refusedLine).arg(code);
    if (outcome.refusedLine > 1)
        said += QStringLiteral(" As linhas antes dela foram lançadas.");
    tellWriteRefused(context_.dialogs, &window_, said, *outcome.refusal, RefusedWrite::List);
    return true;
}

} // namespace zelmar
