#include "stock/UnitMovEst2.h"

#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "core/ZelmarError.h"
#include "data/KitDatasets.h"
#include "data/StockLookups.h"
#include "data/SystemLog.h"
#include "ledger/KitMovement.h"
#include "ledger/LedgerBalance.h"
#include "ledger/StockPosting.h"
#include "ledger/SupplierLinks.h"
#include "registers/UnitBusca.h"
#include "registers/UnitBuscaFor.h"
#include "registers/UnitLcProd.h"
#include "stock/CostCentrePicker.h"
#include "stock/MovementRequests.h"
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
const QString kitPrefix = QStringLiteral("/");
constexpr int kPickerOpenWidth = 240;
constexpr int kBoxWidth = 130;

// A whole number box: what is not one is 0.
int wholeNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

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

QString kitCodeOf(const QString& code) { return code.mid(kitPrefix.size()).trimmed(); }

QToolButton* searchButton(QWidget* parent, const QString& name, const QString& hint, std::function<void()> onClick)
{
    return makeToolButton(parent, {.objectName = name,
                                   .onClick = std::move(onClick),
                                   .hint = hint,
                                   .icon = parent->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                   .takesFocus = false});
}

} // namespace

TFormMovEst2::TFormMovEst2(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormMovEst2"));
    setWindowTitle(QStringLiteral(".: Movimenta Estoque :."));

    const InputRules capitals{.upperCase = true};
    const InputRules number{.dotToComma = true};
    // Enter moves on as the movement goes: the window chains the boxes itself.
    const BoxTable boxes(
        this, nullptr,
        {{.objectName = QStringLiteral("Edit1"), .label = QStringLiteral("Produto"), .rules = capitals,
          .hint = QStringLiteral("Codigo do Produto"), .maxLength = 14, .enterMovesOn = false},
         {.objectName = QStringLiteral("MaskEdit1"), .label = QStringLiteral("Data"),
          .makeBox = [](QWidget* box) -> QLineEdit* { return new DateEdit(box); }, .enterMovesOn = false},
         {.objectName = QStringLiteral("Edit2"), .label = QStringLiteral("Historico"), .rules = capitals,
          .maxLength = 30, .enterMovesOn = false},
         {.objectName = QStringLiteral("MaskEdit2"), .label = QStringLiteral("Cod Movimento"),
          .hint = QStringLiteral("informe 0 para saida e 1 para entrada "), .enterMovesOn = false},
         {.objectName = QStringLiteral("Edit3"), .label = QStringLiteral("Quantidade"), .rules = number,
          .enterMovesOn = false},
         {.objectName = QStringLiteral("Edit4"), .label = QStringLiteral("Custo"), .rules = number,
          .enterMovesOn = false},
         {.objectName = QStringLiteral("Edit6"), .label = QStringLiteral("Fornecedor"), .rules = capitals,
          .maxLength = 9, .enterMovesOn = false},
         {.objectName = QStringLiteral("Edit7"), .label = QStringLiteral("Centro de Custo"), .rules = capitals,
          .maxLength = 9, .enterMovesOn = false},
         {.objectName = QStringLiteral("Edit5"), .label = QStringLiteral("Cliente"), .rules = capitals,
          .maxLength = 9, .enterMovesOn = false}});
    edit1_ = boxes.at(0);
    maskEdit1_ = static_cast<DateEdit*>(boxes.at(1)); // made as a date box above
    edit2_ = boxes.at(2);
    maskEdit2_ = boxes.at(3);
    maskEdit2_->setInputMask(QStringLiteral("9;_"));
    edit3_ = boxes.at(4);
    edit4_ = boxes.at(5);
    edit6_ = boxes.at(6);
    edit6Label_ = boxes.labelAt(6);
    edit7_ = boxes.at(7);
    edit7Label_ = boxes.labelAt(7);
    edit5_ = boxes.at(8);

    speedButton1_ = searchButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("Localizar o produto pelo nome"),
                                 [this] { SpeedButton1Click(); });
    speedButton2_ = searchButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("Localizar o fornecedor"),
                                 [this] { SpeedButton2Click(); });
    speedButton3_ = searchButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("Localizar o cliente"),
                                 [this] { SpeedButton3Click(); });
    label2_ = makeLabel(this, QStringLiteral("Nome do Produto"), QStringLiteral("Label2"));
    label11_ = makeLabel(this, directionPrompt, QStringLiteral("Label11"));
    label13_ = makeLabel(this, QStringLiteral("0.0"), QStringLiteral("Label13"));
    label5_ = makeLabel(this, QString(), QStringLiteral("Label5"));
    label16_ = makeLabel(this, QString(), QStringLiteral("Label16"));
    label15_ = makeLabel(this, QString(), QStringLiteral("Label15"));

    comboBox2_ = new QComboBox(this);
    comboBox2_->setObjectName(QStringLiteral("ComboBox2"));
    comboBox2_->setFocusPolicy(Qt::ClickFocus);
    comboBox1_ = makeCostCentrePicker(this, context_.connection(), edit7_, kPickerOpenWidth);

    const QList<QPushButton*> buttons = makeButtons(
        this, {{QStringLiteral("BitBtn1"), QStringLiteral("Confirme"), [this] { BitBtn1Click(); },
                QStringLiteral("Confirmar a movimentação")},
               {QStringLiteral("BitBtn3"), QStringLiteral("Nao Confirmar"), [this] { BitBtn3Click(); },
                QStringLiteral("Não confirmar a movimentação")},
               {QStringLiteral("BitBtn2"), QStringLiteral("Retornar"), [this] { accept(); },
                QStringLiteral("Retornar ao menu principal")},
               {QStringLiteral("BitBtn4"), QStringLiteral("Entrada Varios Itens"), [this] { BitBtn4Click(); }},
               {QStringLiteral("BitBtn5"), QStringLiteral("Saida Varios Itens"), [this] { BitBtn5Click(); }}});
    bitBtn1_ = buttons.at(0);
    bitBtn2_ = buttons.at(2);
    addButtonShortcut(this, buttons.at(3), QKeySequence(Qt::ALT | Qt::Key_E));
    addButtonShortcut(this, buttons.at(4), QKeySequence(Qt::ALT | Qt::Key_S));

    auto* grid = new QGridLayout;
    const auto row = [&](int line, int box, QList<QWidget*> after) {
        grid->addWidget(boxes.labelAt(box), line, 0);
        grid->addWidget(boxes.at(box), line, 1);
        auto* rest = new QHBoxLayout;
        for (QWidget* widget : after)
            rest->addWidget(widget);
        rest->addStretch(1);
        grid->addLayout(rest, line, 2);
    };
    row(0, 0, {speedButton1_, label2_});
    row(1, 1, {});
    row(2, 2, {});
    row(3, 3, {label11_});
    row(4, 4, {makeLabel(this, QStringLiteral("Estoque Atual")), label13_});
    row(5, 5, {makeLabel(this, QStringLiteral("Localização")), label5_});
    row(6, 6, {speedButton2_, comboBox2_});
    row(7, 7, {comboBox1_, label16_});
    row(8, 8, {speedButton3_, label15_});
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

    moveOnEnter(edit1_, maskEdit1_);
    moveOnEnter(maskEdit1_, edit2_);
    moveOnEnter(edit2_, maskEdit2_);
    moveOnEnter(maskEdit2_, edit3_);
    onEnterKey(edit3_, [this] { Edit3EnterKey(); });
    moveOnEnter(edit4_, edit6_);
    moveOnEnter(edit6_, bitBtn1_);
    moveOnEnter(edit7_, edit5_);
    moveOnEnter(edit5_, bitBtn1_);

    onFocusIn(edit1_, [this] { Edit1Enter(); });
    onFocusOut(edit1_, [this] { Edit1Exit(); });
    onFocusOut(maskEdit2_, [this] { MaskEdit2Exit(); });
    onFocusIn(edit6_, [this] { speedButton2_->show(); });
    onFocusOut(edit6_, [this] { Edit6Exit(); });
    onFocusOut(edit7_, [this] { Edit7Exit(); });
    onFocusIn(edit5_, [this] { speedButton3_->show(); });
    onFocusOut(edit5_, [this] { Edit5Exit(); });

    // Opening: empty boxes, cost centre 0, today's date, no direction.
    edit7_->setText(QStringLiteral("0"));
    maskEdit1_->setDate(QDate::currentDate());
    comboBox2_->addItem(QStringLiteral("Fornecedores"));
    Edit1Enter();
    giveFocus(edit1_);
    setMinimumWidth(640);
}

void TFormMovEst2::Edit1Enter()
{
    label5_->clear();
    label15_->clear();
    label16_->clear();
    speedButton2_->hide();
    speedButton3_->hide();
    edit6_->clear();
    edit5_->clear();
    showCostCentre(false);
    showSupplierBox(false);
    label13_->setText(QStringLiteral("0.0"));
    maskEdit2_->setEnabled(true);
    edit4_->setEnabled(true);
}

bool TFormMovEst2::Edit1Exit()
{
    label11_->setText(directionPrompt);
    edit2_->clear();
    edit3_->clear();
    edit4_->clear();
    maskEdit2_->clear();
    const QString code = normaliseProductCode(edit1_->text());
    edit1_->setText(code);
    bool found = false;
    if (!code.startsWith(kitPrefix)) {
        if (code.isEmpty()) {
            giveFocus(bitBtn2_);
            return false;
        }
        comboBox2_->clear();
        comboBox2_->addItem(QStringLiteral("Fornecedores"));
        if (const auto product = findProduct(context_.connection(), code)) {
            found = true;
            label2_->setText(product->name);
            edit4_->setText(formatNumber(QStringLiteral("0.0000"), product->cost));
            productSupplier_ = product->supplier;
            edit6_->setText(QString::number(product->supplier));
            label13_->clear(); // no figure stays up for a balance that cannot be read
            label13_->setText(
                formatNumber(QStringLiteral("0.0"), ledgerSumsToDate(context_.connection(), code, QDate::currentDate()).balance()));
            label5_->setText(product->location);
            comboBox2_->addItems(linkedSupplierNames(context_.connection(), code));
        }
    } else if (const auto kit = readKit(context_.connection(), kitCodeOf(code))) {
        found = true;
        label2_->setText(QStringLiteral("[KIT] ") + kit->name);
        edit4_->setText(formatNumber(QStringLiteral("0.0000"), kit->value));
        productSupplier_ = 0;
        edit6_->clear();
    }
    comboBox2_->setCurrentIndex(0);
    if (!found) {
        label2_->clear();
        context_.dialogs.message(this, productNotFound);
        giveFocus(edit1_);
    }
    return found;
}

void TFormMovEst2::MaskEdit2Exit()
{
    const QString direction = maskEdit2_->text();
    if (direction == QStringLiteral("1")) {
        label11_->setText(QStringLiteral("Entrada"));
        edit4_->setEnabled(true); // an exit chosen first had disabled it
        showSupplierBox(true);
        speedButton2_->show();
        showCostCentre(false);
    } else if (direction == QStringLiteral("0")) {
        label11_->setText(QStringLiteral("Saida"));
        edit4_->setEnabled(false);
        showSupplierBox(true);
        speedButton2_->show();
        showCostCentre(true);
    } else {
        giveFocus(maskEdit2_);
    }
}

void TFormMovEst2::Edit3EnterKey()
{
    if (isEntry(maskEdit2_->text()))
        giveFocus(edit4_);
    else
        giveFocus(comboBox1_);
}

void TFormMovEst2::Edit6Exit()
{
    // Blank or 0 names no supplier: a movement need not have one; anything else must name a registered one.
    const QString typed = edit6_->text().trimmed();
    if (typed.isEmpty())
        return;
    const int code = wholeNumber(typed);
    if (isWholeNumber(typed) && (code == 0 || supplierName(context_.connection(), code)))
        return;
    refuseSupplier();
}

void TFormMovEst2::refuseSupplier()
{
    context_.dialogs.message(this, QStringLiteral("        Fornecedor não Localizado          "));
    edit6_->setText(QString::number(productSupplier_));
    giveFocus(edit6_);
}

void TFormMovEst2::Edit7Exit()
{
    zeroUnlessWholeNumber(edit7_);
    const std::optional<QString> name = costCentreName(context_.connection(), wholeNumber(edit7_->text()));
    label16_->setText(name.value_or(QString()));
    if (!name)
        edit7_->setText(QStringLiteral("0"));
}

void TFormMovEst2::Edit5Exit()
{
    zeroUnlessWholeNumber(edit5_);
    const int code = wholeNumber(edit5_->text());
    label15_->clear();
    if (code == 0)
        return;
    if (const auto name = clientName(context_.connection(), code)) {
        label15_->setText(*name);
        return;
    }
    context_.dialogs.message(this, QStringLiteral("        Cliente não Localizado          "));
    SpeedButton3Click();
}

void TFormMovEst2::SpeedButton1Click()
{
    edit1_->setText(pickProductCode(context_, this));
    if (Edit1Exit())
        giveFocus(maskEdit1_);
}

void TFormMovEst2::SpeedButton2Click()
{
    {
        TFormBuscaFor search(context_, this);
        context_.dialogs.exec(search);
    }
    edit6_->setText(context_.session.selectedCode);
    giveFocus(edit6_);
}

void TFormMovEst2::SpeedButton3Click()
{
    {
        TFormBusca search(context_, this);
        context_.dialogs.exec(search);
    }
    edit5_->setText(context_.session.selectedCode);
    const std::optional<QString> name = clientName(context_.connection(), wholeNumber(edit5_->text()));
    label15_->setText(name.value_or(QString()));
    giveFocus(edit5_); // the pick ready for typing over, as the supplier search leaves its box
}

std::optional<MovementInputs> TFormMovEst2::readInputs(const QString& code)
{
    // Nothing typed is replaced by 0 here: a box that holds no number, or no date, is refused and gets the focus.
    const std::optional<QDate> date = dateInBox(maskEdit1_, context_.dialogs, this);
    if (!date)
        return std::nullopt;
    const std::optional<double> quantity = numberInBox(edit3_, context_.dialogs, this, NumberRule::NotZero);
    if (!quantity)
        return std::nullopt;
    // An entry's cost becomes the product's cost; an exit's is the one shown, its box closed to typing.
    const bool entry = isEntry(maskEdit2_->text());
    const std::optional<double> cost =
        numberInBox(edit4_, context_.dialogs, this, entry ? NumberRule::Required : NumberRule::BlankIsZero);
    if (!cost)
        return std::nullopt;
    if (!isWholeNumber(edit6_->text()) && !edit6_->text().trimmed().isEmpty()) {
        refuseSupplier();
        return std::nullopt;
    }
    for (QLineEdit* box : {edit7_, edit5_})
        zeroUnlessWholeNumber(box);
    speedButton2_->hide();
    return MovementInputs{code,
                          date,
                          edit2_->text(),
                          maskEdit2_->text(),
                          *quantity,
                          *cost,
                          wholeNumber(edit6_->text()),
                          wholeNumber(edit7_->text()),
                          wholeNumber(edit5_->text())};
}

void TFormMovEst2::BitBtn1Click()
{
    const QString code = normaliseProductCode(edit1_->text());
    edit1_->setText(code);
    if (code.startsWith(kitPrefix)) {
        if (!readKit(context_.connection(), kitCodeOf(code))) {
            context_.dialogs.message(this, productNotFound);
            giveFocus(edit1_);
            return;
        }
        if (const std::optional<MovementInputs> inputs = readInputs(kitCodeOf(code)))
            confirmKit(*inputs);
        return;
    }
    // No movement is posted for a code that is not in the register.
    if (code.isEmpty() || !findProduct(context_.connection(), code)) {
        context_.dialogs.message(this, productNotFound);
        giveFocus(edit1_);
        return;
    }
    if (const std::optional<MovementInputs> inputs = readInputs(code))
        confirmProduct(*inputs);
}

std::optional<PostingResult> TFormMovEst2::post(const PostingRequest& request, const QString& what)
{
    try {
        return StockPosting(context_.connection()).post(request);
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this, what, error);
        return std::nullopt;
    }
}

void TFormMovEst2::writeLog(const QString& text)
{
    // The row is posted by now: a log that refuses its line must not make the operator post it again.
    try {
        writeLogLine(context_.logon, text, context_.session.operatorName);
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("A movimentação foi lançada, mas a linha do log não foi gravada: ") + text, error,
                         RefusedWrite::Delete);
    }
}

void TFormMovEst2::confirmProduct(const MovementInputs& inputs)
{
    const std::optional<PostingResult> result =
        post(productMovement(inputs),
             QStringLiteral("A movimentação do produto %1 não foi lançada.").arg(inputs.code));
    if (!result)
        return;
    writeLog(movementLogText(quantityText(inputs.direction, edit3_->text()), label2_->text()));
    if (result->minimumWarning)
        context_.dialogs.message(this, result->minimumWarning->message());
    if (linksSupplier(inputs.direction))
        linkSupplier(inputs);
    readyForNext();
}

void TFormMovEst2::linkSupplier(const MovementInputs& inputs)
{
    // A movement without a known supplier links none.
    const std::optional<QString> name = inputs.supplier == 0 ? std::nullopt : supplierName(context_.connection(), inputs.supplier);
    if (!name)
        return;
    try {
        linkSupplierOnce(context_.connection(), inputs.supplier, *name, inputs.code, inputs.date);
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("A movimentação foi lançada, mas o fornecedor %1 não foi ligado ao produto %2.")
                             .arg(inputs.supplier)
                             .arg(inputs.code),
                         error, RefusedWrite::Delete);
    }
}

void TFormMovEst2::confirmKit(const MovementInputs& inputs)
{
    std::vector<PostingResult> components;
    try {
        StockPosting posting(context_.connection());
        components = postKitMovement(posting, kitMovement(inputs, label2_->text(), context_.session.operatorName));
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
    if (components.empty())
        return;
    readyForNext();
}

void TFormMovEst2::readyForNext()
{
    edit1_->clear();
    edit3_->clear();
    edit4_->clear();
    giveFocus(edit1_);
}

void TFormMovEst2::BitBtn3Click()
{
    edit1_->clear();
    edit2_->clear();
    edit3_->clear();
    edit4_->clear();
    maskEdit1_->clear();
    maskEdit2_->clear();
    giveFocus(edit1_);
}

void TFormMovEst2::BitBtn4Click()
{
    TFormNFEntrada receipt(context_, this);
    context_.dialogs.exec(receipt);
}

void TFormMovEst2::BitBtn5Click()
{
    TFormNFSaida issue(context_, this);
    context_.dialogs.exec(issue);
}

void TFormMovEst2::showSupplierBox(bool shown)
{
    edit6_->setVisible(shown);
    edit6Label_->setVisible(shown);
}

void TFormMovEst2::showCostCentre(bool shown)
{
    edit7_->setVisible(shown);
    edit7Label_->setVisible(shown);
    comboBox1_->setVisible(shown);
}

} // namespace zelmar
