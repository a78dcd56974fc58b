/*
 * Runs the product register, where products are found, edited, added, cloned and deleted. Two
 * holders have to agree: the list model owns the cursor, and tabProd_ holds the row being edited,
 * which openListedProduct loads when the cursor moves. A move first posts pending edits. Much of
 * the flow hangs on focus: leaving the code box looks the code up, offers to add an unknown one,
 * or closes the window when the box is empty. newProduct_ marks an added product until it is
 * confirmed with its opening stock, and closing_ keeps late events away from closed datasets.
 */
#include "registers/UnitProd.h"

#include "core/Margin.h"
#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "core/Routines.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/LargestCode.h"
#include "data/ProductDatasets.h"
#include "data/SystemLog.h"
#include "ledger/LedgerBalance.h"
#include "ledger/ProductRemoval.h"
#include "ledger/SupplierLinks.h"
#include "registers/UnitAjuFoto.h"
#include "registers/UnitCaptura.h"
#include "registers/UnitEstIni.h"
#include "registers/UnitLcProd.h"
#include "ui/AnchoredPopup.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/DatasetGridView.h"
#include "ui/Dialogs.h"
#include "ui/FittedPicture.h"
#include "ui/InputRules.h"
#include "ui/ProductListView.h"
#include "ui/WriteRefusal.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelmar {

namespace {

// The fields the clone copies from the source product; numbers and dates only when they convert.
const QStringList clonedTexts{QStringLiteral("NOME"),    QStringLiteral("REFERENCIA"), QStringLiteral("CLASSE"),
                              QStringLiteral("UNIDADE"), QStringLiteral("IMPFISCAL"),  QStringLiteral("LOCACAO"),
                              QStringLiteral("COR"),     QStringLiteral("GARANTIA"),   QStringLiteral("NUMERO")};
const QStringList clonedValues{QStringLiteral("FORNECEDOR"), QStringLiteral("CUSTO"), QStringLiteral("VALOR"),
                               QStringLiteral("VALIDADE")};

} // namespace

TFormProd::TFormProd(AppContext& context, QWidget* parent)
    : Window(parent), context_(context), tabProd_(productToEdit(context.connection(), this)),
      tabForProd_(supplierLinksOfProduct(context.connection(), this)),
      tabFoto_(photosOfProduct(context.connection(), this)), tabTipos_(groupsToRead(context.connection(), this)),
      tabForne_(suppliersToRead(context.connection(), this))
{
    setObjectName(QStringLiteral("FormProd"));
    setWindowTitle(QStringLiteral(".:  Cadastro de Produto  :."));

    context_.connection().reopen();

    try {
        removeProductsWithoutCode(context_.connection());
    } catch (const ZelmarError&) {
        // Rows without a code are only tidied away; the window opens all the same.
    }
    tabTipos_->open();

    // controls_ is filled only when this call returns. The lambdas from actions() use it, so none
    // of them may run while the window is still being built.
    controls_ = buildProductRegister(*this, *tabProd_, *tabForne_, context_.connection(), actions());
    connectBoxes();

    ProductListModel* products = controls_.products;
    // The first query and load come before the handlers below are attached, so placing the cursor
    // for the first time does not post a row that was never loaded.
    products->setQuery({ProductOrder::ByCode, std::nullopt});
    openListedProduct();
    // Moving to another product saves the pending edits of the one shown first; a refused save keeps it.
    products->setBeforeMove([this] { tabProd_->post(); });
    // The handlers that move show the product as the operator's step asks (a code look-up shows less).
    connect(products, &ProductListModel::cursorMoved, this, &TFormProd::openListedProduct);
    connect(products, &ProductListModel::countChanged, this, &TFormProd::showCount);
    connect(products, &ProductListModel::countFailed, this, [this](const QString& databaseText) {
        tellReadFailed(QStringLiteral("Os produtos não puderam ser contados."), databaseText);
    });

    // The stock balance is the one figure not filled in here; showEvent reads it when the window
    // appears.
    controls_.codeBox->setText(currentCode().trimmed());
    showAverage();
    showCount();
    showMargin();
    showPhoto();
    fillGroups();
    fillSuppliers();
    giveFocus(controls_.codeBox);
}

ProductRegisterActions TFormProd::actions()
{
    return {.newCode = [this] { newClicked(); },
            .newNumber = [this] { newNumberedClicked(); },
            .clone = [this] { cloneClicked(); },
            .remove = [this] { deleteClicked(); },
            .confirm = [this] { confirmClicked(); },
            .search = [this] { searchByNameClicked(); },
            .close = [this] { reject(); },
            .first = [this] { navigate(&ProductListModel::first); },
            .prior = [this] { navigate(&ProductListModel::prior); },
            .next = [this] { navigate(&ProductListModel::next); },
            .last = [this] { navigate(&ProductListModel::last); },
            .pickSupplier = [this] { supplierPickerClicked(); },
            .photo = [this] { photoCaptureClicked(); },
            .photoHelp = [this] { photoHelpClicked(); }};
}

void TFormProd::connectBoxes()
{
    chainEnter({controls_.referenceBox, controls_.groupCombo});
    chainEnter({controls_.notesBox, controls_.confirmButton});
    // Enter in the group box moves on and is not swallowed.
    connect(controls_.groupCombo->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { giveFocus(controls_.nameBox, Qt::TabFocusReason); });
    onFocusIn(controls_.codeBox, [this] { codeEntered(); });
    onFocusOut(controls_.codeBox, [this] { codeLeft(); });
    onFocusIn(controls_.productGrid, [this] {
        // Focus can still move after done has closed the datasets. currentCode() is empty by then,
        // so without this check the handler would blank the code box.
        if (closing_)
            return;
        controls_.codeBox->setText(currentCode().trimmed());
        showBalance();
    });
    onFocusOut(controls_.productGrid, [this] {
        if (!closing_)
            controls_.codeBox->setText(currentCode().trimmed());
    });
    connect(controls_.supplierPopup, &AnchoredPopup::closed, this, &TFormProd::supplierPickerLeft);
    for (QWidget* grid :
         {static_cast<QWidget*>(controls_.productGrid), static_cast<QWidget*>(controls_.supplierPicker)}) {
        // The view and its viewport are both watched because, in a Qt scroll area, keys go to the
        // view and mouse events to the viewport.
        grid->installEventFilter(this);
        static_cast<QAbstractScrollArea*>(grid)->viewport()->installEventFilter(this);
    }
}

// Showing the product the window holds.

void TFormProd::openListedProduct()
{
    // A row whose ID already matches the cursor is not read again, which protects a product just
    // added. It also means that reloading the list on the same product leaves tabProd_ as it is,
    // so changes written elsewhere need refreshRow, as in openInitialStock.
    const std::optional<int> listed = controls_.products->currentId();
    if (listed && tabProd_->isOpen() && !tabProd_->isEmpty() && tabProd_->integer(QStringLiteral("ID")) == *listed)
        return; // the product just added
    tabProd_->setParam(QStringLiteral("ID"), listed ? *listed : 0);
    // Read again in place: the boxes are shown once, not cleared by a close first.
    if (tabProd_->isOpen())
        tabProd_->refresh();
    else
        tabProd_->open();
}

QString TFormProd::currentCode() const
{
    // This is the stored code of the row held, which can differ from the text in the code box
    // while the operator types. It is empty when there is no row, so callers need no check of
    // their own. They trim it for display but pass it untrimmed as a key.
    return tabProd_->isOpen() && !tabProd_->isEmpty() ? tabProd_->text(QStringLiteral("CODIGO")) : QString();
}

void TFormProd::showProduct()
{
    // The code box is set first because showBalance, the last step, normalises whatever text it
    // finds there.
    controls_.codeBox->setText(currentCode().trimmed());
    showAverage();
    showMargin();
    showCount();
    showPhoto();
    fillSuppliers();
    showBalance();
}

void TFormProd::showAverage()
{
    const double average = tabProd_->isEmpty() ? 0.0 : tabProd_->number(QStringLiteral("MEDIO"));
    controls_.averageLabel->setText(RightAlignNumber(QStringLiteral("##0.00"), 12, average));
}

void TFormProd::showMargin()
{
    const double cost = tabProd_->isEmpty() ? 0.0 : tabProd_->number(QStringLiteral("CUSTO"));
    const std::optional<double> margin =
        tabProd_->isEmpty() ? std::nullopt : marginPercent(cost, tabProd_->number(QStringLiteral("VALOR")));
    // noMarginText() serves twice: as the text for a product without a margin and as the number
    // pattern for one that has it. Changing it changes both.
    controls_.marginLabel->setText(margin ? RightAlignNumber(noMarginText(), 10, *margin).trimmed() : noMarginText());
}

// A long list is counted aside: the count is shown once it is in.
void TFormProd::showCount()
{
    const std::optional<qint64> count = controls_.products->count();
    controls_.countLabel->setText(count ? formatNumber(QStringLiteral("#000"), double(*count)) : QString());
}

void TFormProd::showPhoto()
{
    // The photo dataset is open only for this read, so each call sees what is stored now. With no
    // product or no photo row the area is hidden rather than shown empty.
    const QString code = currentCode();
    bool found = false;
    if (!code.isEmpty()) {
        tabFoto_->setParam(QStringLiteral("CODIGO"), code);
        tabFoto_->open();
        found = !tabFoto_->isEmpty();
        controls_.photoArea->setPicture(found ? QImage::fromData(tabFoto_->blob(QStringLiteral("FOTO"))) : QImage());
        tabFoto_->close();
    }
    controls_.photoArea->setVisible(found);
}

void TFormProd::fillSuppliers()
{
    QComboBox* suppliers = controls_.supplierCombo;
    try {
        tabForProd_->setParam(QStringLiteral("CODIGO"), currentCode());
        tabForProd_->open();
        QStringList names;
        for (int i = 0; i < tabForProd_->count(); ++i)
            names << tabForProd_->valueAt(i, QStringLiteral("NOME")).toString();
        // The names are collected before the box is touched, so its old contents are replaced only
        // after the read has worked. The first supplier is then selected, or none (-1) when the
        // product has no links.
        suppliers->clear();
        suppliers->addItems(names);
        suppliers->setCurrentIndex(names.isEmpty() ? -1 : 0);
    } catch (const ZelmarError& error) {
        // Another product's suppliers must not stay in the box.
        suppliers->clear();
        tellReadFailed(
            QStringLiteral("Os fornecedores do produto %1 não puderam ser lidos.").arg(currentCode().trimmed()),
            error.text());
    }
}

void TFormProd::fillGroups()
{
    QComboBox* groups = controls_.groupCombo;
    QStringList items;
    items.reserve(tabTipos_->count());
    for (int i = 0; i < tabTipos_->count(); ++i)
        items << formatNumber(QStringLiteral("000000"), tabTipos_->valueAt(i, QStringLiteral("CODIGO")).toDouble())
                + QLatin1Char(' ') + tabTipos_->valueAt(i, QStringLiteral("NOME")).toString();
    // The box is built again only when the groups changed: rebuilding it on every save costs more than reading them.
    bool same = groups->count() == items.size();
    // The counts are compared first, so both lists have an entry at each index read here, and the
    // loop stops at the first difference.
    for (int i = 0; same && i < items.size(); ++i)
        same = groups->itemText(i) == items[i];
    if (same)
        return;
    // Replacing the items can change the text in the edit line, so what stood there is kept and
    // put back.
    const QString typed = groups->currentText();
    groups->clear();
    groups->addItems(items);
    groups->setEditText(typed);
}

void TFormProd::normaliseCodeBox()
{
    const QString code = normaliseProductCode(controls_.codeBox->text());
    // Written back only when it differs, because setText drops the selection and moves the cursor
    // to the end.
    if (code != controls_.codeBox->text())
        controls_.codeBox->setText(code);
}

void TFormProd::showBalance()
{
    // The balance is worked out from the ledger up to today for the row held, not for the text in
    // the code box; with no product it is 0.
    normaliseCodeBox();
    double balance = 0;
    try {
        if (!currentCode().isEmpty())
            balance = ledgerSumsToDate(context_.connection(), currentCode(), QDate::currentDate()).balance();
    } catch (const ZelmarError& error) {
        // A stock that was not read is never shown as 0.
        controls_.balanceLabel->setText(QStringLiteral("não lido"));
        tellReadFailed(QStringLiteral("O estoque do produto %1 não pôde ser lido.").arg(currentCode().trimmed()),
                       error.text());
        return;
    }
    controls_.balanceLabel->setText(formatNumber(QStringLiteral("0.0##"), balance));
}

void TFormProd::tellReadFailed(const QString& what, const QString& databaseText)
{
    // The same read is repeated on focus changes, key releases and saves, so one failure could
    // open a dialog each time. Each message is told once per product: a second stock failure on
    // the same code returns below in silence. The memory is cleared only when a failure occurs
    // under another code, not by merely moving away and back.
    if (readFailuresOf_ != currentCode()) {
        readFailuresOf_ = currentCode();
        toldReadFailures_.clear();
    }
    if (toldReadFailures_.contains(what))
        return;
    toldReadFailures_ << what;
    context_.dialogs.error(this, what + QStringLiteral("\n\nMensagem do banco de dados:\n") + databaseText);
}

void TFormProd::showEvent(QShowEvent* event)
{
    Window::showEvent(event);
    showBalance();
}

bool TFormProd::eventFilter(QObject* watched, QEvent* event)
{
    if (closing_) // its datasets are closed
        return QDialog::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // The release is used rather than the press: by then the view has moved its cursor, so the
    // product shown is the new one.
    if ((watched == controls_.productGrid && type == QEvent::KeyRelease)
        || (watched == controls_.productGrid->viewport() && type == QEvent::MouseButtonRelease))
        showProduct();
    QWidget* pickerGrid = controls_.supplierPicker;
    // Any character key, Enter included, or a click picks the highlighted supplier.
    const bool pickKey =
        watched == pickerGrid && type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty();
    if (pickKey || (watched == controls_.supplierPicker->viewport() && type == QEvent::MouseButtonRelease)) {
        // Hiding the popup leads to its closed signal and so to supplierPickerLeft, which does the
        // linking; nothing more is needed here for the pick.
        controls_.supplierPopup->hide();
        giveFocus(controls_.unitBox);
        // A picking key is swallowed so that the grid does not act on it as well, while a mouse
        // release goes on to the view.
        return pickKey;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormProd::navigate(void (ProductListModel::*step)())
{
    (controls_.products->*step)();
    // The move has already loaded the row through cursorMoved; this fills in what depends on it,
    // such as margin, photo and balance.
    showProduct();
    // Only codeLeft enables cloning, for a product it has just added, so moving off that product
    // withdraws it.
    controls_.cloneButton->setEnabled(false);
    newProduct_ = false;
}

// The code box.

void TFormProd::codeEntered()
{
    if (closing_)
        return;
    controls_.cloneButton->setEnabled(false);
    // Brings the list back to the code standing in the box. An empty box, as newClicked leaves it,
    // does not move the cursor.
    if (!controls_.codeBox->text().isEmpty())
        controls_.products->moveToCode(controls_.codeBox->text());
    fillSuppliers();
}

void TFormProd::codeLeft()
{
    // Focus also leaves the box when the window is hidden or closing, and that must neither look
    // up a code nor offer to add one.
    if (closing_ || !isVisible())
        return;
    showCount();
    if (controls_.codeBox->text().trimmed().isEmpty()) {
        reject();
        return;
    }
    // Normalised before the code is read, so that the look-up and a new row use the same form of
    // it.
    normaliseCodeBox();
    newProduct_ = false;
    const QString code = controls_.codeBox->text();
    if (controls_.products->moveToCode(code)) {
        showAverage();
        showMargin();
    } else if (context_.dialogs.question(this, QStringLiteral("Produto nao Localizado, Cadastra?"),
                                         QStringLiteral("Aviso"))) {
        newProduct_ = true;
        // Saves the product held until now, because the append that follows starts another row in
        // the same dataset.
        tabProd_->post();
        tabProd_->append();
        tabProd_->setValue(QStringLiteral("CODIGO"), code);
        // The row is posted with nothing but its code because productAdded needs its ID. The
        // product therefore exists before it is confirmed; the other fields are saved later.
        tabProd_->post();
        controls_.products->productAdded({code, tabProd_->integer(QStringLiteral("ID"))}); // a list by code
        controls_.cloneButton->setEnabled(true);
        giveFocus(controls_.referenceBox);
    } else {
        controls_.marginLabel->setText(noMarginText());
        // The operator declined to add the code, so the box goes back to the product still held.
        controls_.codeBox->setText(currentCode().trimmed());
        showMargin();
        giveFocus(controls_.codeBox);
    }
    showPhoto();
    fillSuppliers();
    showBalance();
}

void TFormProd::newClicked()
{
    // Nothing is created here. The operator types a code into the emptied box, and codeLeft adds
    // the product when the box is left.
    controls_.averageLabel->clear();
    controls_.codeBox->clear();
    controls_.products->last();
    giveFocus(controls_.codeBox);
}

void TFormProd::newNumberedClicked()
{
    controls_.averageLabel->clear();
    controls_.codeBox->clear();
    const qint64 largest = largestProductNumber(context_.connection());
    controls_.products->last();
    // With 41 as the largest number in use, the box offers 42. The number is only a proposal:
    // codeLeft looks it up like a typed code and asks before adding it.
    controls_.codeBox->setText(formatNumber(QStringLiteral("#0"), double(largest + 1)));
    giveFocus(controls_.codeBox);
    showBalance();
}

// Saving and deleting.

bool TFormProd::postOrSayWhy()
{
    try {
        tabProd_->post();
        return true;
    } catch (const ZelmarError& error) {
        // The row stays in editing with what was typed, to be corrected and confirmed again.
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("O produto %1 não foi gravado.").arg(controls_.codeBox->text()), error);
        return false;
    }
}

bool TFormProd::hasNoStockFigure(const QString& code)
{
    // Null and zero differ here: an opening stock of 0 counts as a figure, and only a product with
    // none at all is offered the window again. A code that is not in the dataset gives false.
    return tabProd_->locate(QStringLiteral("CODIGO"), code) && tabProd_->isNull(QStringLiteral("ESTGERAL"));
}

bool TFormProd::openInitialStock(const QString& code)
{
    // The opening stock is posted on its own; what was typed into the product is saved first.
    if (!postOrSayWhy())
        return false;
    // One window is kept for all products and offered again with the date last used, so a run of
    // new products can share a date without typing it each time.
    if (initialStock_)
        initialStock_->offerFor(code, initialStockDate_);
    else
        initialStock_ = new TFormEstIni(context_, code, initialStockDate_, this);
    context_.dialogs.exec(*initialStock_);
    initialStockDate_ = initialStock_->openingDate();
    if (!postOrSayWhy())
        return false;
    // The opening stock wrote the product's figures.
    if (tabProd_->locate(QStringLiteral("CODIGO"), code))
        tabProd_->refreshRow();
    return true;
}

void TFormProd::confirmClicked()
{
    controls_.cloneButton->setEnabled(false);
    // Code and name are taken before anything is saved, since the steps that follow can rewrite
    // the boxes.
    const QString code = controls_.codeBox->text();
    const QString name = controls_.nameBox->text();
    // Remembered because newProduct_ is reset before the focus is decided; after a new product the
    // focus is not sent back to the code box.
    const bool wasNew = newProduct_;
    if (newProduct_) {
        if (!openInitialStock(code))
            return;
    } else {
        if (!postOrSayWhy())
            return;
    }
    // Only a saved product is logged.
    writeLogLine(context_.logon, QStringLiteral("Alt/Cad Produto ") + name, context_.session.operatorName);
    // Catches a new product whose opening quantity was not a number, as that window then closes
    // without posting, and an existing product that has no figure. It is offered once here, not
    // until a figure is given.
    if (hasNoStockFigure(code))
        openInitialStock(code);
    newProduct_ = false;
    showSavedProduct(code);
    // Once the code box shows the saved code, so that the next code is typed over it.
    if (!wasNew)
        giveFocus(controls_.codeBox);
}

// The saved product is read again in the list, which shows what it holds now; the groups are read again (another
// window may have added one).
void TFormProd::showSavedProduct(const QString& code)
{
    tabTipos_->open();
    // If the saved product is the row held, the list is only read again; otherwise the cursor has
    // to move to it, which also loads its row.
    if (currentCode() == code)
        controls_.products->reload();
    else
        controls_.products->moveToCode(code);
    controls_.codeBox->setText(code);
    showAverage();
    showMargin();
    showCount();
    showPhoto();
    fillGroups();
    fillSuppliers();
    showBalance();
}

void TFormProd::deleteClicked()
{
    controls_.cloneButton->setEnabled(false);
    if (!context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir")))
        return;
    if (tabProd_->isEmpty())
        return;
    // The ID is read while the row is still current. The deletion and the comparison with the
    // list's cursor below both go by it, not by the code.
    const int product = tabProd_->integer(QStringLiteral("ID"));
    // What was typed into the product goes with it.
    tabProd_->cancel();
    try {
        removeProductWithLedger(context_.connection(), product);
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("O produto %1 não foi excluído.").arg(currentCode().trimmed()), error,
                         RefusedWrite::Delete);
        // The typed edits were cancelled before the attempt, so the window is filled again from
        // the product, which is still there.
        showProduct();
        return;
    }
    // The next product takes its place (at the end, the one before it) and is shown.
    if (controls_.products->currentId() == product)
        controls_.products->removeCurrent();
    else
        controls_.products->reload();
    showProduct();
}

void TFormProd::cloneClicked()
{
    const std::optional<QString> answer = context_.dialogs.input(
        this, QStringLiteral("Clonar Codigo"), QStringLiteral("Digiteo Codigo a ser clonado.."), QString());
    // Cancelling the dialog and confirming an empty box come to the same thing here: nothing is
    // cloned.
    const QString source = answer.value_or(QString()).trimmed();
    if (source.isEmpty() || tabProd_->isEmpty())
        return;
    const std::optional<QVariantMap> values =
        productColumnsByCode(context_.connection(), source, clonedTexts + clonedValues);
    // A source code that is not found ends the clone without a message and with the product
    // unchanged.
    if (!values)
        return;
    // The two lists treat blanks differently. An empty text in the source overwrites the text
    // here, while an empty cost, price, supplier or date leaves the present value alone. The code
    // and the stock figures are in neither list, so the product keeps its own.
    for (const QString& field : clonedTexts)
        tabProd_->setValue(field, values->value(field));
    for (const QString& field : clonedValues)
        if (!values->value(field).isNull())
            tabProd_->setValue(field, values->value(field));
    tabProd_->post();
    controls_.products->reload(); // the grid shows the copied name and price
    giveFocus(controls_.referenceBox);
}

// Suppliers, search and photo.

void TFormProd::supplierPickerClicked()
{
    // The supplier list stays open until supplierPickerLeft closes it, and that method does
    // nothing when it finds it closed, so a repeated closed signal does not link twice.
    tabForne_->open();
    controls_.supplierPopup->open();
}

// The picker closed, by a pick or by a click elsewhere: the highlighted supplier is the product's.
void TFormProd::supplierPickerLeft()
{
    if (closing_ || !tabForne_->isOpen())
        return;
    std::optional<int> supplier;
    QString name;
    if (!tabForne_->isEmpty() && !tabForne_->isNull(QStringLiteral("CODIGO"))) {
        supplier = tabForne_->integer(QStringLiteral("CODIGO"));
        name = tabForne_->text(QStringLiteral("NOME"));
    }
    // The field is only set in the row being edited and waits for the next post. The link below is
    // written through the connection at once, so cancelling the edits does not take it back.
    if (supplier && !tabProd_->isEmpty())
        tabProd_->setValue(QStringLiteral("FORNECEDOR"), *supplier);
    if (supplier)
        linkSupplierOnce(context_.connection(), *supplier, name, controls_.codeBox->text().trimmed());
    tabForne_->close();
    fillSuppliers();
}

void TFormProd::searchByNameClicked()
{
    controls_.cloneButton->setEnabled(false);
    // What was typed is saved first.
    tabProd_->post();
    // The list reads the database: a product made at another workstation is found as any other.
    if (const std::optional<QString> picked = pickProduct(context_, this))
        controls_.products->moveToCode(*picked);
    // Runs whether or not a product was picked, so the window also shows what the post above has
    // just saved.
    showProduct();
}

void TFormProd::photoCaptureClicked()
{
    TFormCaptura capture(context_, controls_.codeBox->text(), this);
    context_.dialogs.exec(capture);
    // The photo window writes to the database itself, so a photo stays even when the product's
    // pending edits are dropped; it only has to be read again here.
    showPhoto();
}

void TFormProd::photoHelpClicked()
{
    TFormAjuFoto help(context_, this);
    context_.dialogs.exec(help);
}

void TFormProd::done(int result)
{
    // Edits not yet posted are dropped.
    closing_ = true;
    // closing_ is already true here, so the focus and popup events that closing sets off return
    // early instead of using the datasets closed below.
    tabProd_->cancel();
    for (Dataset* dataset : {tabProd_, tabForProd_, tabFoto_, tabTipos_, tabForne_})
        dataset->close();
    QDialog::done(result);
}

} // namespace zelmar
