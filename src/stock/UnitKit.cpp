/*
 * Runs the kit window on two shared datasets, the kits and their items, which the constructor
 * opens and done() closes. Moving to another kit and changes to kits or items end in showKit(),
 * which filters the item dataset to the current kit's code and works out the cost again. Edits in
 * the bound kit boxes stay pending in the kit dataset until something settles them: deleting and
 * closing cancel them, while the viewer and both reports post them. New kits and new items are
 * typed in boxes of their own and reach a dataset only on confirmation, where a refused write is
 * cancelled and reported.
 */
#include "stock/UnitKit.h"

#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "core/Routines.h"
#include "core/ZelmarError.h"
#include "data/Dataset.h"
#include "data/KitDatasets.h"
#include "data/StockLookups.h"
#include "data/UnitTabela.h"
#include "registers/UnitLcProd.h"
#include "reports/definitions/KitListLayout.h"
#include "reports/definitions/TechnicalSheetLayout.h"
#include "reports/preview/ReportPreview.h"
#include "stock/UnitVerKits.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/BoxValues.h"
#include "ui/DatasetGridView.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/NavigationButtons.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QDateTime>
#include <QFocusEvent>
#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {

// CODIGO is the kit's own code in the kit dataset, but in the item dataset it is the code of the
// kit the item belongs to; the item's product is in CODPROD. NOME is likewise the kit's name in
// one and the item's name in the other.
const QString codigo = QStringLiteral("CODIGO");
const QString nome = QStringLiteral("NOME");
const QString valot = QStringLiteral("VALOT");
const InputRules capitals{.upperCase = true};
const InputRules capitalNumber{.upperCase = true, .dotToComma = true};

// The company as the kit layouts print it, from the shared company dataset.
reports::CompanyRow companyOf(Dataset& company)
{
    // The company dataset is shared, so it is open only while the row is read.
    company.open();
    // With no company registered this row goes back with its default values, so a report can still
    // be laid out. The braces below fill it by position: the order of the columns must follow the
    // order of the fields in CompanyRow.
    reports::CompanyRow row;
    if (!company.isEmpty())
        row = {company.text(QStringLiteral("EMPRESA")), company.text(QStringLiteral("ENDERECO")),
               company.text(QStringLiteral("CIDADE")),  company.text(QStringLiteral("ESTADO")),
               company.text(QStringLiteral("CNPJ")),    company.text(QStringLiteral("IESTADUAL"))};
    company.close();
    return row;
}

} // namespace

// kits_ and items_ are references to the datasets of the shared tables module, not copies. Sort
// order, filter and open state set here would outlive the window, which is why done() puts them
// back. Both are opened before the boxes and the grid are tied to them.
TFormKit::TFormKit(AppContext& context, QWidget* parent)
    : Window(parent), context_(context), kits_(context.tables.TabkitMaster()), items_(context.tables.TabKitProd())
{
    setObjectName(QStringLiteral("FormKit"));
    setWindowTitle(QStringLiteral(".: Composição de Custo :."));
    kits_.open();
    items_.open();

    auto* layout = new QVBoxLayout(this);
    makeMenus(layout);

    // The kit: first, previous, next, last, new and delete.
    auto* top = new QHBoxLayout;
    QPushButton* newKit = makeButton(
        this, {.objectName = QStringLiteral("BtnNovoKit"), .caption = QStringLiteral("Novo Kit"), .onClick = [this] {
                   newKitClicked();
               }});
    top->addWidget(newKit);
    addButtonShortcut(this, newKit, QKeySequence(Qt::ALT | Qt::Key_K));
    // The navigation buttons move kits_ and then call showKit(); without that call the grid and
    // the cost would still belong to the kit just left.
    addNavigationButtons(top, this, kits_, [this] { showKit(); });
    top->addWidget(makeButton(
        this, {.objectName = QStringLiteral("BtnExcluirKit"), .caption = QStringLiteral("Excluir"), .onClick = [this] {
                   deleteKitClicked();
               }}));
    top->addStretch(1);
    layout->addLayout(top);

    // These boxes edit the current kit row directly. The code is read-only because the items carry
    // it in their CODIGO: a code changed here would part the kit from its items.
    const BoxTable kitBoxes(this, &kits_,
                            {{.objectName = QStringLiteral("DBEdit1"),
                              .label = QStringLiteral("Codigo"),
                              .column = codigo,
                              .readOnly = true},
                             {.objectName = QStringLiteral("DBEdit2"),
                              .label = QStringLiteral("Nome"),
                              .column = nome,
                              .rules = capitals,
                              .keepIn = &kitName_},
                             {.objectName = QStringLiteral("DBEdit3"),
                              .label = QStringLiteral("Valor"),
                              .column = valot,
                              .pattern = QStringLiteral("0.00")}});
    auto* kitForm = new QFormLayout;
    kitBoxes.addRowsTo(kitForm);
    layout->addLayout(kitForm);

    itemsGrid_ = new DatasetGridView(this);
    itemsGrid_->setObjectName(QStringLiteral("DBGrid1"));
    // The grid has no selection by kit of its own; it lists whatever rows the filter set by
    // showKit() lets through.
    bindGrid(itemsGrid_, items_,
             {{QStringLiteral("CODPROD"), QStringLiteral("Cod Produto"), 110},
              {nome, QStringLiteral("Nome"), 200},
              {QStringLiteral("QUANT"), QStringLiteral("QUANT"), 90}});
    layout->addWidget(itemsGrid_, 1);

    // The item boxes; the product code is left to be looked up, Enter moves from it to the quantity.
    const BoxTable itemBoxes(this, &items_,
                             {{.objectName = QStringLiteral("Edit1"),
                               .label = QStringLiteral("Cod Produto"),
                               .rules = capitals,
                               .enterMovesOn = false,
                               .lengthFrom = QStringLiteral("CODPROD"),
                               .keepIn = &itemCodeBox_},
                              {.objectName = QStringLiteral("Edit2"),
                               .label = QStringLiteral("Nome do Produto"),
                               .readOnly = true,
                               .enterMovesOn = false,
                               .keepIn = &itemNameBox_},
                              {.objectName = QStringLiteral("Edit3"),
                               .label = QStringLiteral("Quantidade"),
                               .rules = capitalNumber,
                               .enterMovesOn = false,
                               .keepIn = &itemQuantityBox_}});
    // The button takes no focus, so clicking it does not count as leaving the code box. Otherwise
    // itemCodeLeft() would look up a half-typed code before the search had opened.
    QToolButton* search = makeToolButton(this,
                                         {.objectName = QStringLiteral("SpeedButton1"),
                                          .onClick = [this] { productSearchClicked(); },
                                          .hint = QStringLiteral("Localizar o produto pelo nome"),
                                          .icon = style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                          .takesFocus = false});
    // The order of this list matters below: the first button is kept as newItemButton_ and the
    // third, Confirma, ends the Enter chain.
    const QList<QPushButton*> itemButtons =
        makeButtons(this,
                    {{QStringLiteral("BtnNovoProd"), QStringLiteral("Novo Prod"), [this] { newItemClicked(); }},
                     {QStringLiteral("BtnExcluirProd"), QStringLiteral("Excluir"), [this] { deleteItemClicked(); }},
                     {QStringLiteral("BtnConfirma"), QStringLiteral("Confirma"), [this] { confirmItemClicked(); }}});
    newItemButton_ = itemButtons.at(0);
    auto* itemRow = new QHBoxLayout;
    for (int i = 0; i < itemBoxes.size(); ++i) {
        itemRow->addWidget(itemBoxes.labelAt(i));
        // The name box, index 1, gets twice the stretch of the code and quantity boxes.
        itemRow->addWidget(itemBoxes.at(i), i == 1 ? 2 : 1);
        if (i == 0)
            itemRow->addWidget(search);
    }
    layout->addLayout(itemRow);
    layout->addLayout(makeButtonRow(itemButtons));
    // The name box is left out of the chain, since it is read-only and filled by the lookup; from
    // the quantity Enter goes on to Confirma.
    chainEnter({itemCodeBox_, itemQuantityBox_, itemButtons.at(2)});
    onFocusOut(itemCodeBox_, [this] { itemCodeLeft(); });
    // The event filter receives the whole focus event and with it the reason for the focus, on
    // which clearing the boxes depends.
    itemCodeBox_->installEventFilter(this);

    auto* costRow = new QHBoxLayout;
    costRow->addWidget(makeLabel(this, QStringLiteral("Custo")));
    costLabel_ = makeLabel(this, QString(), QStringLiteral("LabelCusto"));
    // A fixed-pitch font keeps the blanks that showCost() pads with as wide as the digits, so the
    // right edge of the figure stays in place.
    costLabel_->setFont(QFont(QStringLiteral("Courier New"), costLabel_->font().pointSize()));
    costRow->addWidget(costLabel_);
    costRow->addStretch(1);
    layout->addLayout(costRow);

    newKitPanel_ = makeNewKitPanel();
    layout->addWidget(newKitPanel_);

    // Opening: no new kit under way, empty item boxes, the first kit.
    newKitPanel_->hide();
    clearItemBoxes();
    showCost(0);
    kits_.first();
    // Until this call the items are unfiltered. It narrows them to the first kit and replaces the
    // 0 just shown by that kit's cost; with no kit registered it hides every item and the cost
    // stays 0.
    showKit();
    resize(620, 560);
}

// Both exit entries call accept(), which passes through done(), so leaving by the menu drops a
// pending kit change and closes the datasets like any other way out.
void TFormKit::makeMenus(QVBoxLayout* layout)
{
    auto* bar = new QMenuBar(this);
    QMenu* upkeep = bar->addMenu(QStringLiteral("&1-Manutenção"));
    upkeep->addAction(QStringLiteral("&A-Visualizar Arquivos"), this, [this] { viewKitsClicked(); });
    upkeep->addAction(QStringLiteral("&Z-Sair do Kits"), this, [this] { accept(); });
    QMenu* reportsMenu = bar->addMenu(QStringLiteral("&2-Relatórios"));
    reportsMenu->addAction(QStringLiteral("&A-Relatorios dos Kits"), this, [this] { kitListClicked(); });
    reportsMenu->addAction(QStringLiteral("&B-Imprimir Composição"), this, [this] { technicalSheetClicked(); });
    QMenu* leave = bar->addMenu(QStringLiteral("&3-Sair"));
    leave->addAction(QStringLiteral("&Z-Sair do Kits"), this, [this] { accept(); });
    layout->setMenuBar(bar);
}

// The boxes take only the permitted length of code and name from kits_. None names a column, so
// nothing typed here touches the dataset until confirmNewKitClicked() appends a row.
QFrame* TFormKit::makeNewKitPanel()
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PanelNovo"));
    panel->setFrameShape(QFrame::StyledPanel);
    const BoxTable boxes(panel, &kits_,
                         {{.objectName = QStringLiteral("Edit4"),
                           .label = QStringLiteral("Codigo"),
                           .rules = capitals,
                           .lengthFrom = codigo,
                           .keepIn = &newKitCodeBox_},
                          {.objectName = QStringLiteral("Edit5"),
                           .label = QStringLiteral("Nome"),
                           .rules = capitals,
                           .lengthFrom = nome,
                           .keepIn = &newKitNameBox_},
                          {.objectName = QStringLiteral("Edit6"),
                           .label = QStringLiteral("Valor"),
                           .rules = capitalNumber,
                           .keepIn = &newKitValueBox_}});
    // Retornar only hides the panel; what was typed stays in the hidden boxes until
    // newKitClicked() clears them for the next kit.
    const QList<QPushButton*> buttons = makeButtons(
        panel,
        {{QStringLiteral("BtnRetornar"), QStringLiteral("Retornar"), [this] { newKitPanel_->hide(); }},
         {QStringLiteral("BtnConfirmar"), QStringLiteral("Confirmar"), [this] { confirmNewKitClicked(); }}});
    // The boxes already pass Enter among themselves; this adds the last step, from the value to
    // Confirmar.
    chainEnter({boxes.last(), buttons.at(1)});

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(makeHeading(panel, QStringLiteral("CADASTRO DE COMPOSOÇÃO")));
    panelLayout->addWidget(makeLabel(panel, QStringLiteral("Digite o Codigo da  nova composição")));
    panelLayout->addLayout(form);
    panelLayout->addLayout(makeButtonRow(buttons, RowAlignment::Right));
    return panel;
}

// Gives an empty code when there is no kit, so callers need not read a column of an empty dataset.
QString TFormKit::currentKitCode() const { return kits_.isEmpty() ? QString() : kits_.text(codigo); }

// The filter goes on the shared item dataset and holds until the next call replaces it or done()
// clears it. The cost is not summed from items_ but read through the connection by kit code, so an
// item counts only once it has been posted.
void TFormKit::showKit()
{
    const QString code = currentKitCode();
    // Without a kit no item is listed.
    if (kits_.isEmpty())
        items_.setFilter([](const DatasetRow&) { return false; });
    else
        showItemsOfKit(items_, code);
    showCost(kits_.isEmpty() ? 0.0 : compositionCost(readKitItemCosts(context_.connection(), code)));
}

// The figure is right-aligned in 12 characters with two decimals: 7.5 becomes a four-character
// figure with eight blanks before it.
void TFormKit::showCost(double cost) { costLabel_->setText(RightAlignNumber(QStringLiteral("0.00"), 12, cost)); }

// Drops no dataset row: until confirmItemClicked() runs, a new item exists only as text in these
// boxes.
void TFormKit::clearItemBoxes()
{
    itemCodeBox_->clear();
    itemNameBox_->clear();
    itemQuantityBox_->clear();
}

// The value starts as 0 so that its box holds a number even when the operator types only a code
// and a name. The cost shows 0 because a kit not yet stored has no items.
void TFormKit::newKitClicked()
{
    newKitPanel_->show();
    newKitCodeBox_->clear();
    newKitNameBox_->clear();
    newKitValueBox_->setText(QStringLiteral("0"));
    giveFocus(newKitCodeBox_);
    showCost(0);
}

// An empty code ends the call silently. A code already in use closes the panel and goes back to
// the current kit, while a value that is not a number leaves the panel open to be corrected.
void TFormKit::confirmNewKitClicked()
{
    const QString code = newKitCodeBox_->text().trimmed();
    if (code.isEmpty())
        return;
    if (kitCodeInUse(context_.connection(), code)) {
        context_.dialogs.message(this, QStringLiteral("  Codigo ja em Uso....  "));
        newKitPanel_->hide();
        showKit();
        return;
    }
    const std::optional<double> value = numberInBox(newKitValueBox_, context_.dialogs, this);
    if (!value)
        return;
    // The row is appended only after every check has passed, so the early returns above leave no
    // half-made row in the shared dataset.
    kits_.append();
    kits_.setValue(codigo, code);
    kits_.setValue(nome, newKitNameBox_->text());
    kits_.setValue(valot, *value);
    try {
        kits_.post(); // the new kit is current, in code order
    } catch (const ZelmarError& error) {
        // The panel keeps what was typed, to be corrected and confirmed again.
        kits_.cancel();
        tellWriteRefused(context_.dialogs, this, QStringLiteral("A composição %1 não foi gravada.").arg(code), error);
        return;
    }
    newKitPanel_->hide();
    showKit();
    giveFocus(kitName_);
}

// With no kit the first half of the condition already ends the call, so the question is asked only
// when there is something to delete.
void TFormKit::deleteKitClicked()
{
    if (kits_.isEmpty()
        || !context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"),
                                      QStringLiteral("Excluir")))
        return;
    // The code is read first because it is still needed for the message after the row may have
    // gone.
    const QString code = currentKitCode();
    try {
        kits_.cancel(); // a pending change of the kit being deleted is dropped with it
        // This deletes through the connection, behind the back of the two datasets. forgetRow()
        // then takes the kit out of kits_ and refresh() reads the items again; if the delete
        // throws, both are skipped and the kit stays listed.
        deleteKit(context_.connection(), kits_.integer(QStringLiteral("ID")), code);
        kits_.forgetRow();
        items_.refresh();
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this, QStringLiteral("A composição %1 não foi excluída.").arg(code), error,
                         RefusedWrite::Delete);
    }
    showKit();
}

// Clears the boxes itself, because QWidget::setFocus() without a reason counts as
// OtherFocusReason, for which eventFilter() clears nothing.
void TFormKit::newItemClicked()
{
    clearItemBoxes();
    giveFocus(itemCodeBox_);
}

// Entering by Tab or by a mouse click clears code, name and quantity; when a closing message box
// makes the window active again, the reason is ActiveWindowFocusReason and the boxes keep their
// text. The event always goes on to the base class, so the box still receives its focus.
bool TFormKit::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the item code starts a new item; the focus coming back from a message or a search does not.
    if (watched == itemCodeBox_ && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::OtherFocusReason)
            clearItemBoxes();
    }
    return Window::eventFilter(watched, event);
}

// Runs when the focus leaves the code box and is called directly after a search. The name box
// doubles as the result: a product that is found fills it, one that is not found empties it.
void TFormKit::itemCodeLeft()
{
    // An empty box is left alone, so the operator can go elsewhere without an item.
    if (itemCodeBox_->text().trimmed().isEmpty())
        return;
    // The normalised code is written back, so that what is looked up is also what the operator
    // sees.
    itemCodeBox_->setText(normaliseProductCode(itemCodeBox_->text()));
    if (const auto product = findProduct(context_.connection(), itemCodeBox_->text())) {
        itemNameBox_->setText(product->name);
        return;
    }
    itemNameBox_->clear();
    context_.dialogs.message(this, QStringLiteral("         Produto não localizado          "));
    giveFocus(itemCodeBox_);
}

// Setting the text from code raises no focus event, so the lookup that normally follows leaving
// the box is called by hand. A cancelled search empties the code box.
void TFormKit::productSearchClicked()
{
    itemCodeBox_->setText(pickProduct(context_, this).value_or(QString()));
    itemCodeLeft();
    if (!itemNameBox_->text().isEmpty())
        giveFocus(itemQuantityBox_);
}

// Does nothing, without a message, when the code is empty, the quantity cannot be read or there is
// no kit. The test on the quantity is for a missing number, not for zero, so a typed 0 goes
// through.
void TFormKit::confirmItemClicked()
{
    const QString code = normaliseProductCode(itemCodeBox_->text());
    const std::optional<double> quantity = parseNumber(itemQuantityBox_->text());
    if (code.isEmpty() || !quantity || kits_.isEmpty())
        return;
    items_.append();
    // The current kit's code ties the item to its kit; a row without it would fall outside the
    // filter of showKit().
    items_.setValue(codigo, currentKitCode());
    items_.setValue(QStringLiteral("CODPROD"), code);
    items_.setValue(nome, itemNameBox_->text()); // cut to the item's 20 characters
    items_.setValue(QStringLiteral("QUANT"), *quantity);
    try {
        items_.post();
    } catch (const ZelmarError& error) {
        items_.cancel();
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O item %1 não foi gravado.").arg(code), error);
        return;
    }
    // The item is posted by now, so the cost worked out here includes it.
    showKit();
    clearItemBoxes();
    giveFocus(newItemButton_); // Enter starts the next item
}

// An answer of yes with no item listed removes nothing. The display is refreshed whatever the
// answer, and after a refused delete too.
void TFormKit::deleteItemClicked()
{
    if (context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"))
        && !items_.isEmpty()) {
        try {
            items_.remove();
        } catch (const ZelmarError& error) {
            tellWriteRefused(context_.dialogs, this, QStringLiteral("O item não foi excluído."), error,
                             RefusedWrite::Delete);
        }
    }
    showKit();
}

// The viewer works on the same kits_ dataset, so a pending edit is posted before it opens. The
// current kit may be another one when it closes, hence the refresh of items and cost.
void TFormKit::viewKitsClicked()
{
    kits_.post();
    TFormVerKits viewer(kits_, this);
    context_.dialogs.exec(viewer);
    showKit();
}

// Sorts the shared kit dataset by name for the list; done() puts the code order back. The rows are
// read by position, without stepping the current kit through the dataset, and copied into a vector
// that the layout takes over.
void TFormKit::kitListClicked()
{
    kits_.post();
    kits_.setSort({nome});
    std::vector<KitHeader> rows;
    for (int position = 0; position < kits_.count(); ++position)
        rows.push_back({kits_.valueAt(position, codigo).toString(), kits_.valueAt(position, nome).toString(),
                        kits_.valueAt(position, valot).toDouble()});
    reports::previewReport(context_.dialogs, kitListLayout(std::move(rows), companyOf(context_.tables.TabEmpresa())),
                           this);
    showKit();
}

// Posts first, so that the sheet and the database agree on the kit's name and value. A kit K1
// named BOLO is headed "K1 / BOLO". The braces fill TechnicalSheet by position: title, formatted
// value, then the item costs.
void TFormKit::technicalSheetClicked()
{
    if (kits_.isEmpty())
        return;
    kits_.post();
    const QString code = currentKitCode();
    TechnicalSheet sheet{code + QStringLiteral(" / ") + kitName_->text(),
                         RightAlignNumber(QStringLiteral("#,##0.00"), 12, kits_.number(valot)),
                         readKitItemCosts(context_.connection(), code)};
    reports::previewReport(
        context_.dialogs,
        technicalSheetLayout(std::move(sheet), companyOf(context_.tables.TabEmpresa()), QDateTime::currentDateTime()),
        this);
}

// accept() and reject() both end here, so this is the one place that settles the datasets. The
// pending edit is cancelled before the sort and the close, so neither has an unfinished row to
// deal with. Code order and an unfiltered item dataset are what the next user of the shared tables
// finds.
void TFormKit::done(int result)
{
    // A change not confirmed by moving to another kit is dropped, as in the registers.
    kits_.cancel();
    kits_.setSort({codigo});
    kits_.close();
    items_.clearFilter();
    items_.close();
    QDialog::done(result);
}

} // namespace zelmar
