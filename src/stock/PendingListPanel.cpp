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

QList<BoxRow> documentAndDateRows(const QString& documentLabel)
{
    return {{.objectName = QStringLiteral("Edit7"), .label = documentLabel, .maxLength = 10},
            {.objectName = QStringLiteral("MaskEdit1"),
             .label = QStringLiteral("Data"),
             .makeBox = [](QWidget* owner) -> QLineEdit* { return new DateEdit(owner); }}};
}

std::optional<QDate> postingDate(DateEdit* box, Dialogs& dialogs, QWidget* parent)
{
    if (box->isBlank())
        box->setDate(QDate::currentDate());
    return dateInBox(box, dialogs, parent);
}

PendingListPanel::PendingListPanel(AppContext& context, Window& window)
    : QObject(&window), context_(context), window_(window), saleFollowsCost_(saleFollowsCost(context.connection())),
      lines_(makePendingLinesModel(this))
{
    const BoxTable boxes(
        &window, nullptr,
        {{.objectName = QStringLiteral("Edit1"),
          .label = QStringLiteral("Produto"),
          .rules = {.upperCase = true},
          .hint = QStringLiteral("Codigo do Produto"),
          .maxLength = 14},
         {.objectName = QStringLiteral("Edit3"), .label = QStringLiteral("Quantidade"), .rules = {.dotToComma = true}},
         {.objectName = QStringLiteral("Edit5"), .label = QStringLiteral("Custo"), .rules = {.dotToComma = true}},
         {.objectName = QStringLiteral("Edit4"), .label = QStringLiteral("Venda"), .rules = {.dotToComma = true}}});
    edit1_ = boxes.at(0);
    edit3_ = boxes.at(1);
    edit5_ = boxes.at(2);
    edit4_ = boxes.at(3);
    QToolButton* search = makeToolButton(&window,
                                         {.objectName = QStringLiteral("SpeedButton1"),
                                          .caption = QStringLiteral("..."),
                                          .onClick = [this] { SpeedButton1Click(); },
                                          .hint = QStringLiteral("Procurar o produto pelo nome"),
                                          .takesFocus = false});
    label2_ = makeLabel(&window, QString(), QStringLiteral("Label2"));
    label15_ = makeLabel(&window, QString(), QStringLiteral("Label15"));
    QPushButton* confirm = makeButton(&window,
                                      {.objectName = QStringLiteral("BitBtn1"),
                                       .caption = QStringLiteral("&Confirme"),
                                       .onClick = [this] { BitBtn1Click(); },
                                       .hint = QStringLiteral("Confirmar a movimentação")});
    chainEnter({edit4_, confirm});

    auto* product = new QHBoxLayout;
    product->addWidget(edit1_);
    product->addWidget(search);
    auto* form = new QFormLayout;
    form->addRow(boxes.labelAt(0), product);
    form->addRow(makeLabel(&window, QStringLiteral("Nome do Produto")), label2_);
    form->addRow(QString(), label15_);
    for (int row = 1; row < boxes.size(); ++row)
        form->addRow(boxes.labelAt(row), boxes.at(row));
    entryLayout_ = new QVBoxLayout;
    entryLayout_->addLayout(form);
    entryLayout_->addWidget(confirm, 0, Qt::AlignLeft);

    dbGrid1_ = new QTableView(&window);
    dbGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    dbGrid1_->setModel(lines_);
    dbGrid1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGrid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGrid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGrid1_->setTabKeyNavigation(false); // Tab leaves the list for the buttons below it
    dbGrid1_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    label11_ = makeLabel(&window, QString(), QStringLiteral("Label11"));
    label11_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label11_->setMinimumWidth(90);
    QPushButton* remove = makeButton(
        &window, {.objectName = QStringLiteral("BitBtn4"), .caption = QStringLiteral("&Estornar"), .onClick = [this] {
                      BitBtn4Click();
                  }});
    auto* totals = new QHBoxLayout;
    totals->addWidget(remove);
    totals->addStretch(1);
    totals->addWidget(makeLabel(&window, QStringLiteral("Total Custo")));
    totals->addWidget(label11_);
    listLayout_ = new QVBoxLayout;
    listLayout_->addWidget(dbGrid1_, 1);
    listLayout_->addLayout(totals);

    edit1_->installEventFilter(this);
    onFocusOut(edit1_, [this] { Edit1Exit(); });
    onFocusOut(edit5_, [this] { Edit5Exit(); });
    showTotal();
}

bool PendingListPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the product box starts a new line; the window giving the focus back to it (after a message, a
    // line added) does not: it clears the line itself where it starts a new one.
    if (watched == edit1_ && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::OtherFocusReason)
            clearProduct();
    }
    return QObject::eventFilter(watched, event);
}

QString PendingListPanel::productCode() const { return normaliseProductCode(edit1_->text()); }

void PendingListPanel::clearProduct()
{
    edit1_->clear();
    edit3_->clear();
    edit5_->clear();
    label2_->clear();
    label15_->clear();
}

void PendingListPanel::Edit1Exit()
{
    const QString code = productCode();
    edit1_->setText(code);
    if (code.isEmpty())
        return;
    product_ = findProduct(context_.connection(), code);
    const std::optional<ProductFacts>& product = product_;
    if (!product) {
        context_.dialogs.message(&window_, kNotFound);
        giveFocus(edit1_);
        return;
    }
    label2_->setText(product->name);
    label15_->setText(QStringLiteral("Estoque..: ") + formatNumber(QStringLiteral("0.0"), product->stock));
    edit5_->setText(formatNumber(QStringLiteral("0.00"), product->cost));
    edit4_->setText(formatNumber(QStringLiteral("0.00"), product->salePrice));
}

void PendingListPanel::Edit5Exit()
{
    if (!saleFollowsCost_)
        return;
    if (const std::optional<double> cost = parseNumber(edit5_->text()))
        edit4_->setText(formatNumber(QStringLiteral("0.##########"), *cost));
}

void PendingListPanel::SpeedButton1Click()
{
    const QString picked = pickProductCode(context_, &window_);
    if (picked.isEmpty())
        return;
    edit1_->setText(picked);
    Edit1Exit();
    giveFocus(edit3_);
}

void PendingListPanel::BitBtn1Click()
{
    // A price that is no number is refused with a message naming its box, rather than taken as 0.
    const std::optional<double> sale = numberInBox(edit4_, context_.dialogs, &window_);
    if (!sale)
        return;
    const std::optional<double> cost = numberInBox(edit5_, context_.dialogs, &window_);
    if (!cost)
        return;
    const QString code = productCode();
    // A line of 0 would post a movement of nothing.
    const std::optional<double> quantity = boxNumber(edit3_->text());
    if (code.isEmpty() || !quantity || *quantity == 0) {
        context_.dialogs.message(&window_, kBadLine);
        return;
    }
    if (!findProduct(context_.connection(), code)) {
        context_.dialogs.message(&window_, kNotFound);
        giveFocus(edit1_);
        return;
    }
    appendLine({.code = code,
                .name = label2_->text(),
                .quantity = *quantity,
                .cost = *cost,
                .salePrice = *sale,
                .order = std::nullopt});
    clearProduct();
    giveFocus(edit1_);
}

void PendingListPanel::appendLine(PendingLine line)
{
    lines_->append(std::move(line));
    showTotal();
}

void PendingListPanel::BitBtn4Click()
{
    const QModelIndex current = dbGrid1_->currentIndex();
    if (!current.isValid())
        return;
    if (context_.dialogs.question(&window_, QStringLiteral("Deseja Excluir Este Registro ?"),
                                  QStringLiteral("Excluir")))
        lines_->remove(current.row());
    showTotal();
}

void PendingListPanel::showTotal()
{
    label11_->setText(formatNumber(QStringLiteral("#0.00"), pendingTotal(lines_->rows())));
}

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

ListPostingOutcome PendingListPanel::post(const PostingRequest& common,
                                          const std::function<void(PostingRequest&, const PendingLine&)>& perLine)
{
    StockPosting posting(context_.connection());
    const ListPostingOutcome outcome = postPendingLines(posting, *lines_, [&](const PendingLine& line) {
        PostingRequest request = common;
        request.productCode = line.code;
        request.quantity = line.quantity;
        if (perLine)
            perLine(request, line);
        return request;
    });
    showTotal();
    return outcome;
}

bool PendingListPanel::tellIfRefused(const ListPostingOutcome& outcome)
{
    if (outcome.complete())
        return false;
    if (outcome.refusal) // an interrupted run says nothing: the program is ending
        tellLineRefused(context_.dialogs, &window_, outcome, *lines_);
    return true;
}

} // namespace zelmar
