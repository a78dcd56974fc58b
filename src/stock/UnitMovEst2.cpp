/*
 * Records one stock entry or exit at a time, for a product or a kit, from boxes checked as the
 * focus leaves them and again on confirmation. The product code comes first: leaving it clears
 * history, quantity, cost and direction and loads what is known of the product. The direction, 1
 * for an entry or 0 for an exit, then decides which boxes show and where Enter leads. On
 * confirmation readInputs() gathers the boxes into one MovementInputs, which confirmProduct() or
 * confirmKit() posts. productSupplier_ keeps the supplier of the last product found, to be put
 * back when a typed one is refused.
 */
#include "stock/UnitMovEst2.h"

#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "core/ZelmarError.h"
#include "data/KitDatasets.h"
#include "data/StockLookups.h"
#include "ledger/KitMovement.h"
#include "ledger/LedgerBalance.h"
#include "ledger/ProductMovement.h"
#include "ledger/StockPosting.h"
#include "registers/UnitBusca.h"
#include "registers/UnitBuscaFor.h"
#include "registers/UnitLcProd.h"
#include "stock/CostCentrePicker.h"
#include "stock/UnitNFEntrada.h"
#include "stock/UnitNFSaida.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/BoxValues.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {

const QString productNotFound = QStringLiteral("        Produto Nao Localizado          ");
const QString directionPrompt = QStringLiteral("(0) Saida / (1) Entrada");
constexpr int kPickerOpenWidth = 240;
constexpr int kBoxWidth = 130;

// A whole number box: what is not one is 0.
int wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // "12" and " 12 " give 12, while "1,5", "abc" and a blank box give 0. Where a typed 0 must be
    // told from such text, isWholeNumber() has to be asked as well.
    return ok ? value : 0;
}

// False for blank text too, so callers that accept an empty box must test for it separately.
bool isWholeNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toInt(&ok);
    return ok;
}

// Puts "0" in a code box that does not hold a whole number: no cost centre, no client.
void zeroUnlessWholeNumber(QLineEdit* box)
{
    if (!isWholeNumber(box->text()))
        box->setText(QStringLiteral("0"));
}

// The button takes no focus, so clicking it does not count as leaving a box and the focus-out
// checks do not run before the search opens.
QToolButton* searchButton(QWidget* parent, const QString& name, const QString& hint, std::function<void()> onClick)
{
    return makeToolButton(parent,
                          {.objectName = name,
                           .onClick = std::move(onClick),
                           .hint = hint,
                           .icon = parent->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                           .takesFocus = false});
}

} // namespace

// The boxes are tied to no dataset, hence the nullptr given to the table: what is typed stays
// plain text until readInputs() converts it. The focus handlers are connected before the opening
// state is set at the end.
TFormMovEst2::TFormMovEst2(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormMovEst2"));
    setWindowTitle(QStringLiteral(".: Movimenta Estoque :."));

    const InputRules capitals{.upperCase = true};
    const InputRules number{.dotToComma = true};
    // Enter moves on as the movement goes: the window chains the boxes itself.
    const BoxTable boxes(this, nullptr,
                         {{.objectName = QStringLiteral("Edit1"),
                           .label = QStringLiteral("Produto"),
                           .rules = capitals,
                           .hint = QStringLiteral("Codigo do Produto"),
                           .maxLength = 14,
                           .enterMovesOn = false,
                           .keepIn = &productCodeBox_},
                          {.objectName = QStringLiteral("MaskEdit1"),
                           .label = QStringLiteral("Data"),
                           .makeBox = dateBoxIn(dateBox_),
                           .enterMovesOn = false},
                          {.objectName = QStringLiteral("Edit2"),
                           .label = QStringLiteral("Historico"),
                           .rules = capitals,
                           .maxLength = 30,
                           .enterMovesOn = false,
                           .keepIn = &historyBox_},
                          {.objectName = QStringLiteral("MaskEdit2"),
                           .label = QStringLiteral("Cod Movimento"),
                           .hint = QStringLiteral("informe 0 para saida e 1 para entrada "),
                           .enterMovesOn = false,
                           .keepIn = &directionBox_},
                          {.objectName = QStringLiteral("Edit3"),
                           .label = QStringLiteral("Quantidade"),
                           .rules = number,
                           .enterMovesOn = false,
                           .keepIn = &quantityBox_},
                          {.objectName = QStringLiteral("Edit4"),
                           .label = QStringLiteral("Custo"),
                           .rules = number,
                           .enterMovesOn = false,
                           .keepIn = &costBox_},
                          {.objectName = QStringLiteral("Edit6"),
                           .label = QStringLiteral("Fornecedor"),
                           .rules = capitals,
                           .maxLength = 9,
                           .enterMovesOn = false,
                           .keepIn = &supplierBox_,
                           .keepLabelIn = &supplierBoxLabel_},
                          {.objectName = QStringLiteral("Edit7"),
                           .label = QStringLiteral("Centro de Custo"),
                           .rules = capitals,
                           .maxLength = 9,
                           .enterMovesOn = false,
                           .keepIn = &costCentreBox_,
                           .keepLabelIn = &costCentreBoxLabel_},
                          {.objectName = QStringLiteral("Edit5"),
                           .label = QStringLiteral("Cliente"),
                           .rules = capitals,
                           .maxLength = 9,
                           .enterMovesOn = false,
                           .keepIn = &clientBox_}});
    // The mask lets in a single digit and shows _ while the box is empty. text() leaves the _ out,
    // so an empty box reads as empty text; digits other than 0 and 1 are turned back by
    // directionLeft().
    directionBox_->setInputMask(QStringLiteral("9;_"));

    productSearchButton_ =
        searchButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("Localizar o produto pelo nome"),
                     [this] { productSearchClicked(); });
    supplierSearchButton_ = searchButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("Localizar o fornecedor"),
                                         [this] { supplierSearchClicked(); });
    clientSearchButton_ = searchButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("Localizar o cliente"),
                                       [this] { clientSearchClicked(); });
    productNameLabel_ = makeLabel(this, QStringLiteral("Nome do Produto"), QStringLiteral("Label2"));
    directionLabel_ = makeLabel(this, directionPrompt, QStringLiteral("Label11"));
    balanceLabel_ = makeLabel(this, QStringLiteral("0.0"), QStringLiteral("Label13"));
    locationLabel_ = makeLabel(this, QString(), QStringLiteral("Label5"));
    costCentreNameLabel_ = makeLabel(this, QString(), QStringLiteral("Label16"));
    clientNameLabel_ = makeLabel(this, QString(), QStringLiteral("Label15"));

    linkedSuppliersCombo_ = new QComboBox(this);
    linkedSuppliersCombo_->setObjectName(QStringLiteral("ComboBox2"));
    // Tab passes over this list and only a click focuses it. It shows the names of the suppliers
    // linked to the product; the supplier of the movement is the code in supplierBox_.
    linkedSuppliersCombo_->setFocusPolicy(Qt::ClickFocus);
    costCentrePicker_ = makeCostCentrePicker(this, context_.connection(), costCentreBox_, kPickerOpenWidth);

    // The positions count below: the first and third buttons are kept as members, the fourth and
    // fifth get shortcuts, and the five are split into a row of three and a row of two.
    const QList<QPushButton*> buttons = makeButtons(
        this,
        {{QStringLiteral("BitBtn1"), QStringLiteral("Confirme"), [this] { confirmClicked(); },
          QStringLiteral("Confirmar a movimentação")},
         {QStringLiteral("BitBtn3"), QStringLiteral("Nao Confirmar"), [this] { discardClicked(); },
          QStringLiteral("Não confirmar a movimentação")},
         {QStringLiteral("BitBtn2"), QStringLiteral("Retornar"), [this] { accept(); },
          QStringLiteral("Retornar ao menu principal")},
         {QStringLiteral("BitBtn4"), QStringLiteral("Entrada Varios Itens"), [this] { severalEntriesClicked(); }},
         {QStringLiteral("BitBtn5"), QStringLiteral("Saida Varios Itens"), [this] { severalExitsClicked(); }}});
    confirmButton_ = buttons.at(0);
    returnButton_ = buttons.at(2);
    addButtonShortcut(this, buttons.at(3), QKeySequence(Qt::ALT | Qt::Key_E));
    addButtonShortcut(this, buttons.at(4), QKeySequence(Qt::ALT | Qt::Key_S));

    auto* grid = new QGridLayout;
    // Puts the label in column 0, the box in column 1 and whatever belongs beside it in column 2,
    // pushed to the left by the stretch. The box index is the position in the table above, so
    // reordering that table means changing these calls.
    const auto row = [&](int line, int box, QList<QWidget*> after) {
        grid->addWidget(boxes.labelAt(box), line, 0);
        grid->addWidget(boxes.at(box), line, 1);
        auto* rest = new QHBoxLayout;
        for (QWidget* widget : after)
            rest->addWidget(widget);
        rest->addStretch(1);
        grid->addLayout(rest, line, 2);
    };
    row(0, 0, {productSearchButton_, productNameLabel_});
    row(1, 1, {});
    row(2, 2, {});
    row(3, 3, {directionLabel_});
    row(4, 4, {makeLabel(this, QStringLiteral("Estoque Atual")), balanceLabel_});
    row(5, 5, {makeLabel(this, QStringLiteral("Localização")), locationLabel_});
    row(6, 6, {supplierSearchButton_, linkedSuppliersCombo_});
    row(7, 7, {costCentrePicker_, costCentreNameLabel_});
    row(8, 8, {clientSearchButton_, clientNameLabel_});
    grid->setColumnStretch(2, 1);
    // The boxes keep their width while the cost-centre picker opens beside them.
    grid->setColumnMinimumWidth(1, kBoxWidth);
    for (QLineEdit* box : boxes.boxes())
        box->setMinimumWidth(kBoxWidth);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeHeading(this, QStringLiteral("Movimenta Estoque")));
    layout->addLayout(grid);
    layout->addLayout(makeButtonRow(buttons.mid(0, 3), RowAlignment::Centre));
    layout->addLayout(makeButtonRow(buttons.mid(3), RowAlignment::Centre));

    // The Enter path is common from the product code to the quantity and parts there. An entry
    // goes on through cost and supplier to Confirme; an exit goes to the cost-centre picker, and
    // from the cost-centre box through the client to Confirme.
    moveOnEnter(productCodeBox_, dateBox_);
    moveOnEnter(dateBox_, historyBox_);
    moveOnEnter(historyBox_, directionBox_);
    moveOnEnter(directionBox_, quantityBox_);
    onEnterKey(quantityBox_, [this] { quantityEnterPressed(); });
    moveOnEnter(costBox_, supplierBox_);
    moveOnEnter(supplierBox_, confirmButton_);
    moveOnEnter(costCentreBox_, clientBox_);
    moveOnEnter(clientBox_, confirmButton_);

    // Entering the product code resets the window for a new movement, and leaving it loads the
    // product, so the two handlers work as a pair.
    onFocusIn(productCodeBox_, [this] { productBoxFocused(); });
    onFocusOut(productCodeBox_, [this] { productCodeLeft(); });
    onFocusOut(directionBox_, [this] { directionLeft(); });
    onFocusIn(supplierBox_, [this] { supplierSearchButton_->show(); });
    onFocusOut(supplierBox_, [this] { supplierLeft(); });
    onFocusOut(costCentreBox_, [this] { costCentreLeft(); });
    onFocusIn(clientBox_, [this] { clientSearchButton_->show(); });
    onFocusOut(clientBox_, [this] { clientLeft(); });

    // Opening: empty boxes, cost centre 0, today's date, no direction.
    costCentreBox_->setText(QStringLiteral("0"));
    dateBox_->setDate(QDate::currentDate());
    // The first entry is a heading, not a supplier; productCodeLeft() puts it back whenever it
    // refills the list.
    linkedSuppliersCombo_->addItem(QStringLiteral("Fornecedores"));
    // Called directly so that the boxes that depend on the direction start hidden without waiting
    // for a focus event.
    productBoxFocused();
    giveFocus(productCodeBox_);
    setMinimumWidth(640);
}

// Restores the state in which no direction is known yet: the supplier and cost-centre boxes are
// hidden until directionLeft() shows them, and the cost, which an exit disables, is open again.
// Supplier and client are emptied so that they do not pass from one movement to the next.
void TFormMovEst2::productBoxFocused()
{
    locationLabel_->clear();
    clientNameLabel_->clear();
    costCentreNameLabel_->clear();
    supplierSearchButton_->hide();
    clientSearchButton_->hide();
    supplierBox_->clear();
    clientBox_->clear();
    showCostCentre(false);
    showSupplierBox(false);
    balanceLabel_->setText(QStringLiteral("0.0"));
    directionBox_->setEnabled(true);
    costBox_->setEnabled(true);
}

// Returns whether a product or kit was found, which productSearchClicked() uses to decide where
// the focus goes. The boxes of the movement are emptied before the lookup, so nothing typed for
// the former product is left beside the new one.
bool TFormMovEst2::productCodeLeft()
{
    directionLabel_->setText(directionPrompt);
    historyBox_->clear();
    quantityBox_->clear();
    costBox_->clear();
    directionBox_->clear();
    const QString code = normaliseProductCode(productCodeBox_->text());
    productCodeBox_->setText(code);
    // This decides which register is searched. When kitCodeIn() gives a code, that code is looked
    // up among the kits and the product register is not tried; otherwise the normalised text is
    // taken as a product code.
    const std::optional<QString> kitCode = kitCodeIn(code);
    bool found = false;
    if (!kitCode) {
        if (code.isEmpty()) {
            // An empty code is the way out: the focus goes to Retornar without a message instead
            // of being called back to the box.
            giveFocus(returnButton_);
            return false;
        }
        linkedSuppliersCombo_->clear();
        linkedSuppliersCombo_->addItem(QStringLiteral("Fornecedores"));
        if (const auto product = findProduct(context_.connection(), code)) {
            found = true;
            productNameLabel_->setText(product->name);
            // The registered cost is put up with four decimals as a proposal. An entry may type
            // over it; for an exit directionLeft() closes the box and this figure stands.
            costBox_->setText(formatNumber(QStringLiteral("0.0000"), product->cost));
            // Kept apart from the box, which the operator may overwrite, so that refuseSupplier()
            // can put it back.
            productSupplier_ = product->supplier;
            supplierBox_->setText(QString::number(product->supplier));
            balanceLabel_->clear(); // no figure stays up for a balance that cannot be read
            balanceLabel_->setText(formatNumber(
                QStringLiteral("0.0"), ledgerSumsToDate(context_.connection(), code, QDate::currentDate()).balance()));
            locationLabel_->setText(product->location);
            linkedSuppliersCombo_->addItems(linkedSupplierNames(context_.connection(), code));
        }
    } else if (const auto kit = readKit(context_.connection(), *kitCode)) {
        found = true;
        productNameLabel_->setText(QStringLiteral("[KIT] ") + kit->name);
        costBox_->setText(formatNumber(QStringLiteral("0.0000"), kit->value));
        // A kit brings no supplier of its own: 0 is what refuseSupplier() would put back, and the
        // blank box is accepted as no supplier. No balance or location is read for a kit either.
        productSupplier_ = 0;
        supplierBox_->clear();
    }
    // Entry 0 is the heading, so the list rests on it and not on the name of some supplier.
    linkedSuppliersCombo_->setCurrentIndex(0);
    if (!found) {
        productNameLabel_->clear();
        context_.dialogs.message(this, productNotFound);
        giveFocus(productCodeBox_);
    }
    return found;
}

// An entry opens the cost and hides the cost centre; an exit does the reverse. Anything else, an
// empty box included, calls the focus back, since the boxes that follow depend on the direction.
void TFormMovEst2::directionLeft()
{
    const QString direction = directionBox_->text();
    if (direction == QStringLiteral("1")) {
        directionLabel_->setText(QStringLiteral("Entrada"));
        costBox_->setEnabled(true); // an exit chosen first had disabled it
        showSupplierBox(true);
        supplierSearchButton_->show();
        showCostCentre(false);
    } else if (direction == QStringLiteral("0")) {
        directionLabel_->setText(QStringLiteral("Saida"));
        costBox_->setEnabled(false);
        showSupplierBox(true);
        supplierSearchButton_->show();
        showCostCentre(true);
    } else {
        giveFocus(directionBox_);
    }
}

// For an exit the cost box is disabled and could not take the focus, so Enter jumps over it to the
// cost-centre picker.
void TFormMovEst2::quantityEnterPressed()
{
    if (isEntry(directionBox_->text()))
        giveFocus(costBox_);
    else
        giveFocus(costCentrePicker_);
}

void TFormMovEst2::supplierLeft()
{
    // Blank or 0 names no supplier: a movement need not have one; anything else must name a registered one.
    const QString typed = supplierBox_->text().trimmed();
    if (typed.isEmpty())
        return;
    // wholeNumber() turns "abc" into 0, which alone would pass as no supplier; that is why
    // isWholeNumber() is tested beside it. A true 0 is accepted without asking the database.
    const int code = wholeNumber(typed);
    if (isWholeNumber(typed) && (code == 0 || supplierName(context_.connection(), code)))
        return;
    refuseSupplier();
}

// Used both on leaving the box and on confirmation. It puts back the supplier loaded with the
// product, or 0 for a kit, so the operator goes on from a usable code and not from the refused
// one.
void TFormMovEst2::refuseSupplier()
{
    context_.dialogs.message(this, QStringLiteral("        Fornecedor não Localizado          "));
    supplierBox_->setText(QString::number(productSupplier_));
    giveFocus(supplierBox_);
}

// Unlike the supplier and the client, a wrong cost centre brings no message. Text that is not a
// number becomes 0, and so does a number that names no registered centre; the name beside the box
// is emptied with it.
void TFormMovEst2::costCentreLeft()
{
    zeroUnlessWholeNumber(costCentreBox_);
    const std::optional<QString> name = costCentreName(context_.connection(), wholeNumber(costCentreBox_->text()));
    costCentreNameLabel_->setText(name.value_or(QString()));
    if (!name)
        costCentreBox_->setText(QStringLiteral("0"));
}

// Blank or unreadable text becomes 0, which means no client and needs no lookup. A number that
// names nobody brings a message and then opens the client search.
void TFormMovEst2::clientLeft()
{
    zeroUnlessWholeNumber(clientBox_);
    const int code = wholeNumber(clientBox_->text());
    clientNameLabel_->clear();
    if (code == 0)
        return;
    if (const auto name = clientName(context_.connection(), code)) {
        clientNameLabel_->setText(*name);
        return;
    }
    context_.dialogs.message(this, QStringLiteral("        Cliente não Localizado          "));
    clientSearchClicked();
}

// Setting the text from code raises no focus event, so productCodeLeft() is called by hand. Only a
// product or kit that was found moves the focus on to the date; otherwise productCodeLeft() has
// already placed it.
void TFormMovEst2::productSearchClicked()
{
    productCodeBox_->setText(pickProduct(context_, this).value_or(QString()));
    if (productCodeLeft())
        giveFocus(dateBox_);
}

// A cancelled search empties the box, which counts as no supplier. Whatever code ends up there is
// checked by supplierLeft() when the focus leaves the box.
void TFormMovEst2::supplierSearchClicked()
{
    const std::optional<int> picked = pickSupplier(context_, this);
    supplierBox_->setText(picked ? QString::number(*picked) : QString());
    giveFocus(supplierBox_);
}

// Also reached from clientLeft() after an unknown code. The name is looked up at once, so it
// stands beside the box before the focus leaves it; a cancelled search leaves the box empty, which
// is later read as 0.
void TFormMovEst2::clientSearchClicked()
{
    const std::optional<int> picked = pickClient(context_, this);
    clientBox_->setText(picked ? QString::number(*picked) : QString());
    const std::optional<QString> name = clientName(context_.connection(), wholeNumber(clientBox_->text()));
    clientNameLabel_->setText(name.value_or(QString()));
    giveFocus(clientBox_); // the pick ready for typing over, as the supplier search leaves its box
}

// The boxes are checked from top to bottom and the first refusal ends the call with no value, so
// the operator deals with one problem at a time and nothing has been posted.
std::optional<MovementInputs> TFormMovEst2::readInputs(const QString& code)
{
    // Nothing typed is replaced by 0 here: a box that holds no number, or no date, is refused and gets the focus.
    const std::optional<QDate> date = dateInBox(dateBox_, context_.dialogs, this);
    if (!date)
        return std::nullopt;
    // A movement of 0 is refused here, as is text that is not a number.
    const std::optional<double> quantity = numberInBox(quantityBox_, context_.dialogs, this, NumberRule::NotZero);
    if (!quantity)
        return std::nullopt;
    // An entry's cost becomes the product's cost; an exit's is the one shown, its box closed to typing.
    const bool entry = isEntry(directionBox_->text());
    // On an entry a blank cost is refused. On an exit the operator cannot type in the box, so a
    // blank one counts as 0 and does not block the movement.
    const std::optional<double> cost =
        numberInBox(costBox_, context_.dialogs, this, entry ? NumberRule::Required : NumberRule::BlankIsZero);
    if (!cost)
        return std::nullopt;
    // A blank supplier passes this test and becomes 0 in the result; text such as "abc" is refused
    // and not quietly turned into 0.
    if (!isWholeNumber(supplierBox_->text()) && !supplierBox_->text().trimmed().isEmpty()) {
        refuseSupplier();
        return std::nullopt;
    }
    for (QLineEdit* box : {costCentreBox_, clientBox_})
        zeroUnlessWholeNumber(box);
    supplierSearchButton_->hide();
    // The braces fill MovementInputs by position, so this order must follow its fields. The code
    // is the one passed in, which for a kit differs in origin from the text of the product box.
    return MovementInputs{code,
                          date,
                          historyBox_->text(),
                          directionBox_->text(),
                          *quantity,
                          *cost,
                          wholeNumber(supplierBox_->text()),
                          wholeNumber(costCentreBox_->text()),
                          wholeNumber(clientBox_->text())};
}

// The registers are asked again, although productCodeLeft() has already done so, because the
// posting goes by the text in the box at this moment. It is normalised here with the same
// function, so both look up the same code.
void TFormMovEst2::confirmClicked()
{
    const QString code = normaliseProductCode(productCodeBox_->text());
    productCodeBox_->setText(code);
    if (const std::optional<QString> kitCode = kitCodeIn(code)) {
        if (!readKit(context_.connection(), *kitCode)) {
            context_.dialogs.message(this, productNotFound);
            giveFocus(productCodeBox_);
            return;
        }
        // The inputs carry the code given by kitCodeIn(), the same one the kit was just read with.
        if (const std::optional<MovementInputs> inputs = readInputs(*kitCode))
            confirmKit(*inputs);
        return;
    }
    // No movement is posted for a code that is not in the register.
    if (code.isEmpty() || !findProduct(context_.connection(), code)) {
        context_.dialogs.message(this, productNotFound);
        giveFocus(productCodeBox_);
        return;
    }
    if (const std::optional<MovementInputs> inputs = readInputs(code))
        confirmProduct(*inputs);
}

// A refusal of the movement itself leaves the boxes as typed, to be corrected and confirmed again.
// The outcome is declared outside the try block because the messages after it need it, while the
// StockPosting ends with the block, before any of those messages waits for the operator.
void TFormMovEst2::confirmProduct(const MovementInputs& inputs)
{
    ProductMovementOutcome outcome;
    try {
        StockPosting posting(context_.connection());
        outcome = postProductMovement(posting, context_.logon, inputs,
                                      {.quantity = quantityBox_->text(),
                                       .name = productNameLabel_->text(),
                                       .operatorName = context_.session.operatorName});
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("A movimentação do produto %1 não foi lançada.").arg(inputs.code), error);
        return;
    }
    // The row is posted by now: what came after it and was refused must not make the operator post it again.
    if (outcome.logRefusal)
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("A movimentação foi lançada, mas a linha do log não foi gravada: ")
                             + outcome.logText,
                         *outcome.logRefusal, RefusedWrite::Delete);
    if (outcome.posting.minimumWarning)
        context_.dialogs.message(this, outcome.posting.minimumWarning->message());
    if (outcome.linkRefusal)
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("A movimentação foi lançada, mas o fornecedor %1 não foi ligado ao produto %2.")
                             .arg(inputs.supplier)
                             .arg(inputs.code),
                         *outcome.linkRefusal, RefusedWrite::Delete);
    // Reached even when the log line or the supplier link was refused: the emptied boxes keep the
    // posted movement from being confirmed twice.
    readyForNext();
}

// All the components go through one StockPosting, and a ZelmarError from it is reported as nothing
// posted, with the boxes left as typed. Each component brings its own result, so a kit with three
// items below their minimum gives three warnings, one after the other.
void TFormMovEst2::confirmKit(const MovementInputs& inputs)
{
    std::vector<PostingResult> components;
    try {
        StockPosting posting(context_.connection());
        components =
            postKitMovement(posting, kitMovement(inputs, productNameLabel_->text(), context_.session.operatorName));
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("A movimentação do kit %1 não foi lançada: nenhum dos seus itens foi lançado.")
                             .arg(inputs.code),
                         error);
        return;
    }
    for (const PostingResult& component : components)
        if (component.minimumWarning)
            context_.dialogs.message(this, component.minimumWarning->message());
    // No result means that no component was posted, so the boxes keep their text instead of being
    // cleared as after a finished movement.
    if (components.empty())
        return;
    readyForNext();
}

// The date is left as it is, so a run of movements for the same day need not type it again. The
// focus arriving at the product code sets off productBoxFocused(), which resets supplier, client
// and balance.
void TFormMovEst2::readyForNext()
{
    productCodeBox_->clear();
    quantityBox_->clear();
    costBox_->clear();
    giveFocus(productCodeBox_);
}

// Goes further than readyForNext() by emptying the date, history and direction as well. Supplier,
// client and balance are left to productBoxFocused(), which runs when the focus reaches the
// product code.
void TFormMovEst2::discardClicked()
{
    productCodeBox_->clear();
    historyBox_->clear();
    quantityBox_->clear();
    costBox_->clear();
    dateBox_->clear();
    directionBox_->clear();
    giveFocus(productCodeBox_);
}

// The window for several items is a local object: exec() returns only when it has closed, so it
// outlives its own use and is destroyed on return.
void TFormMovEst2::severalEntriesClicked()
{
    TFormNFEntrada receipt(context_, this);
    context_.dialogs.exec(receipt);
}

void TFormMovEst2::severalExitsClicked()
{
    TFormNFSaida issue(context_, this);
    context_.dialogs.exec(issue);
}

// Box and label change together, so that no caption is left standing beside a hidden box.
void TFormMovEst2::showSupplierBox(bool shown)
{
    supplierBox_->setVisible(shown);
    supplierBoxLabel_->setVisible(shown);
}

// The name beside the picker is not hidden here; productBoxFocused() empties it and
// costCentreLeft() fills it.
void TFormMovEst2::showCostCentre(bool shown)
{
    costCentreBox_->setVisible(shown);
    costCentreBoxLabel_->setVisible(shown);
    costCentrePicker_->setVisible(shown);
}

} // namespace zelmar
