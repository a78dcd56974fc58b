#include "registers/UnitProd.h"

#include "core/Margin.h"
#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "core/Routines.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/ProductDatasets.h"
#include "data/SystemLog.h"
#include "ledger/LedgerBalance.h"
#include "ledger/ProductRemoval.h"
#include "ledger/SupplierLinks.h"
#include "registers/UnitAjuFoto.h"
#include "registers/UnitCaptura.h"
#include "registers/UnitEstIni.h"
#include "registers/UnitLcProd.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/DatasetGridView.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FieldBinding.h"
#include "ui/FittedPicture.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace zelmar {

namespace {

QString lines(const QStringList& parts) { return parts.join(QLatin1Char('\n')); }

const QString quote = QStringLiteral("\"");
const QString noMargin = QStringLiteral("0.0%");

// The boxes of the frame in Enter order, the code box first. Enter in the reference box goes to the group
// box, which is not a box of the table; Enter in the last box goes to the confirm button. The boxes the window
// reads or moves the focus to are kept in its members.
QList<BoxRow> productBoxes(QLineEdit*& codeBox, QLabel*& codeLabel, QLineEdit*& referenceBox, QLineEdit*& nameBox,
                           QLineEdit*& unitBox, QLineEdit*& notesBox)
{
    const InputRules upper{.upperCase = true};
    const QString onlyComma = quote + QStringLiteral("só usar a virgula para separar centavos") + quote;
    const auto asPattern = FieldBinding::PatternUse::DisplayAndEdit;
    return {
        {.objectName = QStringLiteral("Edit1"),
         .label = QStringLiteral("Codigo"),
         .rules = upper,
         .hint = lines({QStringLiteral("Digitar o codigo do produto e teclar ENTER"),
                        QStringLiteral("para CADASTRAR novo produto utilize a tecla novo"),
                        QStringLiteral("o sistema criará seguencialmente o proximo codigo"),
                        QStringLiteral("se não sabe o codigo do produto pode-se usar o botão"),
                        quote + QStringLiteral("Localizar") + quote
                            + QStringLiteral(", a busca será feira atraves do nome do produto"),
                        QStringLiteral("ou parte do nome")}),
         .maxLength = 14,
         .keepIn = &codeBox,
         .keepLabelIn = &codeLabel},
        {.objectName = QStringLiteral("DBEdit15"),
         .label = QStringLiteral("Referencia"),
         .column = QStringLiteral("REFERENCIA"),
         .rules = upper,
         .enterMovesOn = false,
         .keepIn = &referenceBox},
        {.objectName = QStringLiteral("DBEdit2"),
         .label = QStringLiteral("Produto"),
         .column = QStringLiteral("NOME"),
         .rules = upper,
         .hint = QStringLiteral("Nome do produto ") + quote
             + QStringLiteral("tente abreviar para que caiba no espaço (40 Caracteres)"),
         .keepIn = &nameBox},
        {QStringLiteral("DBEdit7"), QStringLiteral("Descrição"), QStringLiteral("EXTENDIDA")},
        // Colours are kept to 10 characters, narrower than the column.
        {.objectName = QStringLiteral("DBEdit1"),
         .label = QStringLiteral("Cor"),
         .column = QStringLiteral("COR"),
         .rules = upper,
         .maxLength = 10},
        {QStringLiteral("DBEdit10"), QStringLiteral("NCM"), QStringLiteral("NCM")},
        {.objectName = QStringLiteral("DBEdit4"),
         .label = QStringLiteral("Unidade"),
         .column = QStringLiteral("UNIDADE"),
         .rules = {.upperCase = true, .dotToComma = true},
         .hint = QStringLiteral("Informar a Unidade ") + quote + QStringLiteral("EX: PC, KG, MT UN....") + quote,
         .keepIn = &unitBox},
        {.objectName = QStringLiteral("DBEdit11"),
         .label = QStringLiteral("Est.Min"),
         .column = QStringLiteral("MINIMO"),
         .hint = lines({QStringLiteral("Informar a quantidade minima que"),
                        QStringLiteral("deve haver no estoque deste produto"),
                        QStringLiteral("informação necessaria para que o sistema "),
                        QStringLiteral("possa atraves de relatorio solicitar reposição")})},
        {QStringLiteral("DBEdit5"), QStringLiteral("Est.Max"), QStringLiteral("MAXIMO")},
        {.objectName = QStringLiteral("DBEdit12"),
         .label = QStringLiteral("ICMS I/Fiscal"),
         .column = QStringLiteral("IMPFISCAL"),
         .rules = upper,
         .hint = QStringLiteral("informar aliquota do ICMS para venda ") + quote + QStringLiteral("EX: 1700  = 17%")},
        {QStringLiteral("DBEdit6"), QStringLiteral("Aliq IPI %"), QStringLiteral("IPI")},
        {.objectName = QStringLiteral("DBEdit14"),
         .label = QStringLiteral("Localização"),
         .column = QStringLiteral("LOCACAO"),
         .rules = upper,
         .hint = lines({QStringLiteral("Informe aqui a localização"), QStringLiteral("do produto no seu estoque"),
                        QStringLiteral("Ex:  A-001  (Estante A Prateleira 001)")})},
        // The product has no series column: the "Serie" box edits COR, as the "Cor" box does.
        {.objectName = QStringLiteral("DBEdit17"),
         .label = QStringLiteral("Serie"),
         .column = QStringLiteral("COR"),
         .rules = upper,
         .maxLength = 10},
        {QStringLiteral("DBEdit16"), QStringLiteral("Marca"), QStringLiteral("GARANTIA"), upper},
        {.objectName = QStringLiteral("DBEdit19"),
         .label = QStringLiteral("Validade\nProduto"),
         .column = QStringLiteral("VALIDADE"),
         .makeBox = [](QWidget* parent) -> QLineEdit* { return new DateEdit(parent); }},
        {QStringLiteral("DBEdit18"), QStringLiteral("Num/Tamanho"), QStringLiteral("NUMERO"), upper},
        {.objectName = QStringLiteral("DBEdit9"),
         .label = QStringLiteral("Custo"),
         .column = QStringLiteral("CUSTO"),
         .rules = {.dotToComma = true},
         .hint = QStringLiteral("Custo do produto, ") + onlyComma,
         .pattern = QStringLiteral("0.00"),
         .patternUse = asPattern},
        {.objectName = QStringLiteral("DBEdit8"),
         .label = QStringLiteral("Venda"),
         .column = QStringLiteral("VALOR"),
         .rules = {.upperCase = true, .dotToComma = true},
         .hint = QStringLiteral("Valor de venda do produto, ") + onlyComma,
         .pattern = QStringLiteral("0.00"),
         .patternUse = asPattern},
        {.objectName = QStringLiteral("DBEdit3"),
         .label = QStringLiteral("Obs"),
         .column = QStringLiteral("MEMO"),
         .rules = upper,
         .keepIn = &notesBox},
    };
}

// Positions in that table of the boxes the window lays out apart.
constexpr int referencePosition = 1;
constexpr int namePosition = 2;
constexpr int descriptionPosition = 3;

// Positions in the button row of the buttons the window enables or chains to.
constexpr int cloneButton = 2;
constexpr int confirmButton = 4;

// The fields the clone copies from the source product; numbers and dates only when they convert.
const QStringList clonedTexts{QStringLiteral("NOME"),   QStringLiteral("REFERENCIA"), QStringLiteral("CLASSE"),
                              QStringLiteral("UNIDADE"), QStringLiteral("IMPFISCAL"), QStringLiteral("LOCACAO"),
                              QStringLiteral("COR"),    QStringLiteral("GARANTIA"),   QStringLiteral("NUMERO")};
const QStringList clonedValues{QStringLiteral("FORNECEDOR"), QStringLiteral("CUSTO"), QStringLiteral("VALOR"),
                               QStringLiteral("VALIDADE")};

QLabel* valueLabel(QWidget* parent, const QString& objectName)
{
    QLabel* label = makeLabel(parent, QString(), objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

TFormProd::TFormProd(AppContext& context, QWidget* parent)
    : Window(parent), context_(context), tabProd_(productsToEdit(context.connection(), this)),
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
    tabProd_->open();
    tabTipos_->open();

    buildWindow(buildFrame());
    connectBoxes();

    tabProd_->first();
    codeBox_->setText(currentCode().trimmed());
    showAverage();
    showCount();
    showMargin();
    showPhoto();
    fillGroups();
    fillSuppliers();
    giveFocus(codeBox_);
}

QGroupBox* TFormProd::buildFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("| Cadastro de Produtos |"), this);
    auto* grid = new QGridLayout(frame);

    QLabel* codeLabel = nullptr;
    const BoxTable boxes(frame, tabProd_,
                         productBoxes(codeBox_, codeLabel, referenceBox_, nameBox_, unitBox_, notesBox_));
    grid->addWidget(codeLabel, 0, 0);
    grid->addWidget(codeBox_, 0, 1);

    groupCombo_ = new QComboBox(frame);
    groupCombo_->setObjectName(QStringLiteral("DBComboBox1"));
    groupCombo_->setEditable(true);
    groupCombo_->setInsertPolicy(QComboBox::NoInsert);
    new FieldBinding(*tabProd_, QStringLiteral("CLASSE"), groupCombo_->lineEdit());
    // The column keeps what fits of the chosen item: the zero-padded group code.
    connect(groupCombo_, &QComboBox::activated, this, [this](int index) {
        if (tabProd_->isOpen() && !tabProd_->isEmpty())
            tabProd_->setValue(QStringLiteral("CLASSE"), groupCombo_->itemText(index));
    });
    grid->addWidget(makeLabel(frame, QStringLiteral("Grupo/Familia")), 0, 2);
    grid->addWidget(groupCombo_, 0, 3);
    // Tab goes along the first line as it is laid out.
    setTabOrder(codeBox_, groupCombo_);

    // Two boxes a line, the name and the description each on a line of its own.
    int row = 1;
    int column = 0;
    for (int i = referencePosition; i < boxes.size(); ++i) {
        const bool wide = i == namePosition || i == descriptionPosition;
        if (wide && column != 0) {
            ++row;
            column = 0;
        }
        grid->addWidget(boxes.labelAt(i), row, column);
        grid->addWidget(boxes.at(i), row, column + 1, 1, wide ? 3 : 1);
        column = wide ? 4 : column + 2;
        if (column >= 4) {
            ++row;
            column = 0;
        }
    }

    if (column != 0) // the supplier gets a line of its own
        ++row;
    supplierCombo_ = new QComboBox(frame);
    supplierCombo_->setObjectName(QStringLiteral("ComboBox2"));
    grid->addWidget(makeLabel(frame, QStringLiteral("Fornecedor")), row, 0);
    grid->addWidget(supplierCombo_, row, 1, 1, 2);
    return frame;
}

void TFormProd::buildWindow(QGroupBox* frame)
{
    QLabel* title = makeLabel(this, QStringLiteral("Coloque o mouse, sobre as celulas\ne receberá ajuda"));
    QLabel* countCaption = makeLabel(this, QStringLiteral("Prod Cadastrado.:"));
    countLabel_ = valueLabel(this, QStringLiteral("LabelCount"));
    countLabel_->setMinimumWidth(40);
    for (QLabel* label : {countCaption, countLabel_})
        label->setStyleSheet(QStringLiteral("color: maroon"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(title);
    heading->addStretch(1);
    heading->addWidget(countCaption);
    heading->addWidget(countLabel_);

    averageLabel_ = valueLabel(this, QStringLiteral("LabelMedio"));
    marginLabel_ = valueLabel(this, QStringLiteral("LabelMargem"));
    marginLabel_->setText(noMargin);
    balanceLabel_ = valueLabel(this, QStringLiteral("LabelEstoque"));
    photoArea_ = new PictureArea(true, this);
    photoArea_->setObjectName(QStringLiteral("Imagem_Produto"));
    photoArea_->setFixedSize(183, 165);
    auto* figures = new QGridLayout;
    figures->addWidget(makeLabel(this, QStringLiteral("C/Medio")), 0, 0);
    figures->addWidget(averageLabel_, 0, 1);
    figures->addWidget(makeLabel(this, QStringLiteral("Margem")), 1, 0);
    figures->addWidget(marginLabel_, 1, 1);
    figures->addWidget(makeLabel(this, QStringLiteral("Estoque ->")), 2, 0);
    figures->addWidget(balanceLabel_, 2, 1);
    figures->addWidget(photoArea_, 3, 0, 1, 2);
    figures->setRowStretch(4, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(frame, 1);
    middle->addLayout(figures);

    productGrid_ = new DatasetGridView(this);
    productGrid_->setObjectName(QStringLiteral("DBGrid1"));
    productGrid_->setToolTip(QStringLiteral("Tabela com todos os produtos cadastrados"));
    bindGrid(productGrid_, *tabProd_,
             {{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 110, {}},
              {QStringLiteral("NOME"), QStringLiteral("Nome"), 320, {}},
              {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90, QStringLiteral("0.00")},
              {QStringLiteral("CLASSE"), QStringLiteral("Classe"), 80, {}}});
    productGrid_->installEventFilter(this);
    productGrid_->viewport()->installEventFilter(this);

    // The supplier picker lies over the form while it is open.
    supplierPicker_ = new DatasetGridView(this);
    supplierPicker_->setObjectName(QStringLiteral("DBGrid2"));
    supplierPicker_->setGeometry(260, 90, 300, 220);
    bindGrid(supplierPicker_, *tabForne_, {{QStringLiteral("NOME"), QStringLiteral("NOME"), 270, {}}});
    supplierPicker_->hide();
    supplierPicker_->installEventFilter(this);
    supplierPicker_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(middle);
    buildButtons(static_cast<QGridLayout*>(frame->layout()));
    layout->addWidget(productGrid_, 1);
    resize(900, 700);
}

// The picture buttons and the speed buttons take no focus, so pressing one does not leave the box being typed in.
void TFormProd::buildButtons(QGridLayout* frameGrid)
{
    const QList<ButtonRow> actions{
        {.objectName = QStringLiteral("SpeedButton1"),
         .caption = QStringLiteral("&Novo"),
         .onClick = [this] { newClicked(); },
         .takesFocus = false},
        {.objectName = QStringLiteral("SpeedButton6"),
         .caption = QStringLiteral("Novo numeração\n&Automatico"),
         .onClick = [this] { newNumberedClicked(); },
         .takesFocus = false},
        {.objectName = QStringLiteral("BitBtn5"),
         .caption = QStringLiteral("Copiar/Colar Reg"),
         .onClick = [this] { cloneClicked(); },
         .hint = lines({QStringLiteral("Esse comando é utilizado para clonar"),
                        QStringLiteral("os dados de outro registro"),
                        QStringLiteral("evitando a necessidade de redigita-lo")})},
        {.objectName = QStringLiteral("SpeedButton3"),
         .caption = QStringLiteral("&Excluir"),
         .onClick = [this] { deleteClicked(); },
         .takesFocus = false},
        {.objectName = QStringLiteral("BitBtn1"),
         .caption = QStringLiteral("&Confirme"),
         .onClick = [this] { confirmClicked(); },
         .hint = QStringLiteral("Confirme a alteração, cadastro")},
        {.objectName = QStringLiteral("SpeedButton4"),
         .caption = QStringLiteral("&Loc p/Nome"),
         .onClick = [this] { searchByNameClicked(); },
         .takesFocus = false},
        {.objectName = QStringLiteral("SpeedButton7"),
         .caption = QStringLiteral("&Retornar"),
         .onClick = [this] { reject(); },
         .takesFocus = false},
    };
    auto moveBy = [this](const QString& objectName, QStyle::StandardPixmap picture, void (Dataset::*step)()) {
        return ButtonRow{.objectName = objectName,
                          .caption = {},
                          .onClick = [this, step] { navigate(step); },
                          .icon = style()->standardIcon(picture),
                          .takesFocus = false};
    };
    const QList<ButtonRow> moves{
        moveBy(QStringLiteral("SpeedButton11"), QStyle::SP_MediaSkipBackward, &Dataset::first),
        moveBy(QStringLiteral("SpeedButton10"), QStyle::SP_MediaSeekBackward, &Dataset::prior),
        moveBy(QStringLiteral("SpeedButton2"), QStyle::SP_MediaSeekForward, &Dataset::next),
        moveBy(QStringLiteral("SpeedButton8"), QStyle::SP_MediaSkipForward, &Dataset::last),
    };
    const QList<ButtonRow> photo{
        {.objectName = QStringLiteral("BitBtn7"),
         .caption = QStringLiteral("Cad/Alt &Foto"),
         .onClick = [this] { photoCaptureClicked(); }},
        {.objectName = QStringLiteral("SpeedButton5"),
         .caption = {},
         .onClick = [this] { photoHelpClicked(); },
         .icon = style()->standardIcon(QStyle::SP_MessageBoxQuestion),
         .takesFocus = false},
    };

    auto* row = new QHBoxLayout;
    const QList<QPushButton*> actionButtons = makeButtons(this, actions);
    for (QPushButton* button : actionButtons)
        row->addWidget(button);
    cloneButton_ = actionButtons.at(cloneButton);
    cloneButton_->setEnabled(false);
    confirmButton_ = actionButtons.at(confirmButton);
    row->addSpacing(12);
    for (QPushButton* button : makeButtons(this, moves))
        row->addWidget(button);

    QPushButton* pickSupplier = makeButton(this,
                                           {.objectName = QStringLiteral("SpeedButton9"),
                                            .caption = {},
                                            .onClick = [this] { supplierPickerClicked(); },
                                            .icon = style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                            .takesFocus = false});
    frameGrid->addWidget(pickSupplier, frameGrid->rowCount() - 1, 3, Qt::AlignLeft);
    auto* photoRow = new QHBoxLayout;
    for (QPushButton* button : makeButtons(this, photo))
        photoRow->addWidget(button);
    photoRow->addStretch(1);
    row->addStretch(1);
    row->addLayout(photoRow);

    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void TFormProd::connectBoxes()
{
    chainEnter({referenceBox_, groupCombo_});
    chainEnter({notesBox_, confirmButton_});
    // Enter in the group box moves on and is not swallowed.
    connect(groupCombo_->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { giveFocus(nameBox_, Qt::TabFocusReason); });
    onFocusIn(codeBox_, [this] { codeEntered(); });
    onFocusOut(codeBox_, [this] { codeLeft(); });
    onFocusIn(productGrid_, [this] {
        if (closing_)
            return;
        codeBox_->setText(currentCode().trimmed());
        showBalance();
    });
    onFocusOut(productGrid_, [this] {
        if (!closing_)
            codeBox_->setText(currentCode().trimmed());
    });
    onFocusOut(supplierPicker_, [this] { supplierPickerLeft(); });
}

// Showing the product the dataset stands on.

QString TFormProd::currentCode() const
{
    return tabProd_->isOpen() && !tabProd_->isEmpty() ? tabProd_->text(QStringLiteral("CODIGO")) : QString();
}

void TFormProd::showProduct()
{
    codeBox_->setText(currentCode().trimmed());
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
    averageLabel_->setText(RightAlignNumber(QStringLiteral("##0.00"), 12, average));
}

void TFormProd::showMargin()
{
    const double cost = tabProd_->isEmpty() ? 0.0 : tabProd_->number(QStringLiteral("CUSTO"));
    const std::optional<double> margin =
        tabProd_->isEmpty() ? std::nullopt : marginPercent(cost, tabProd_->number(QStringLiteral("VALOR")));
    marginLabel_->setText(margin ? RightAlignNumber(noMargin, 10, *margin).trimmed() : noMargin);
}

void TFormProd::showCount() { countLabel_->setText(formatNumber(QStringLiteral("#000"), tabProd_->count())); }

void TFormProd::showPhoto()
{
    const QString code = currentCode();
    bool found = false;
    if (!code.isEmpty()) {
        tabFoto_->setParam(QStringLiteral("CODIGO"), code);
        tabFoto_->open();
        found = !tabFoto_->isEmpty();
        photoArea_->setPicture(found ? QImage::fromData(tabFoto_->blob(QStringLiteral("FOTO"))) : QImage());
        tabFoto_->close();
    }
    photoArea_->setVisible(found);
}

void TFormProd::fillSuppliers()
{
    try {
        tabForProd_->setParam(QStringLiteral("CODIGO"), currentCode());
        tabForProd_->open();
        QStringList names;
        for (int i = 0; i < tabForProd_->count(); ++i)
            names << tabForProd_->valueAt(i, QStringLiteral("NOME")).toString();
        supplierCombo_->clear();
        supplierCombo_->addItems(names);
        supplierCombo_->setCurrentIndex(names.isEmpty() ? -1 : 0);
    } catch (const ZelmarError& error) {
        // Another product's suppliers must not stay in the box.
        supplierCombo_->clear();
        tellReadFailed(
            QStringLiteral("Os fornecedores do produto %1 não puderam ser lidos.").arg(currentCode().trimmed()), error);
    }
}

void TFormProd::fillGroups()
{
    QStringList items;
    items.reserve(tabTipos_->count());
    for (int i = 0; i < tabTipos_->count(); ++i)
        items << formatNumber(QStringLiteral("000000"), tabTipos_->valueAt(i, QStringLiteral("CODIGO")).toDouble())
                     + QLatin1Char(' ') + tabTipos_->valueAt(i, QStringLiteral("NOME")).toString();
    // The box is built again only when the groups changed: rebuilding it on every save costs more than reading them.
    bool same = groupCombo_->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = groupCombo_->itemText(i) == items[i];
    if (same)
        return;
    const QString typed = groupCombo_->currentText();
    groupCombo_->clear();
    groupCombo_->addItems(items);
    groupCombo_->setEditText(typed);
}

void TFormProd::normaliseCodeBox()
{
    const QString code = normaliseProductCode(codeBox_->text());
    if (code != codeBox_->text())
        codeBox_->setText(code);
}

void TFormProd::showBalance()
{
    normaliseCodeBox();
    double balance = 0;
    try {
        if (!currentCode().isEmpty())
            balance = ledgerSumsToDate(context_.connection(), currentCode(), QDate::currentDate()).balance();
    } catch (const ZelmarError& error) {
        // A stock that was not read is never shown as 0.
        balanceLabel_->setText(QStringLiteral("não lido"));
        tellReadFailed(QStringLiteral("O estoque do produto %1 não pôde ser lido.").arg(currentCode().trimmed()),
                       error);
        return;
    }
    balanceLabel_->setText(formatNumber(QStringLiteral("0.0##"), balance));
}

void TFormProd::tellReadFailed(const QString& what, const ZelmarError& error)
{
    if (readFailuresOf_ != currentCode()) {
        readFailuresOf_ = currentCode();
        toldReadFailures_.clear();
    }
    if (toldReadFailures_.contains(what))
        return;
    toldReadFailures_ << what;
    context_.dialogs.error(this, what + QStringLiteral("\n\nMensagem do banco de dados:\n") + error.text());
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
    if ((watched == productGrid_ && type == QEvent::KeyRelease)
        || (watched == productGrid_->viewport() && type == QEvent::MouseButtonRelease))
        showProduct();
    // Any character key, Enter included, or a click picks the highlighted supplier.
    const bool pickKey =
        watched == supplierPicker_ && type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->text().isEmpty();
    if (pickKey || (watched == supplierPicker_->viewport() && type == QEvent::MouseButtonRelease)) {
        giveFocus(unitBox_);
        return pickKey;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormProd::navigate(void (Dataset::*step)())
{
    (tabProd_->*step)();
    showProduct();
    cloneButton_->setEnabled(false);
    newProduct_ = false;
}

// The code box.

void TFormProd::codeEntered()
{
    if (closing_)
        return;
    cloneButton_->setEnabled(false);
    if (!codeBox_->text().isEmpty())
        tabProd_->locate(QStringLiteral("CODIGO"), codeBox_->text());
    fillSuppliers();
}

void TFormProd::codeLeft()
{
    if (closing_ || !isVisible())
        return;
    showCount();
    if (codeBox_->text().trimmed().isEmpty()) {
        reject();
        return;
    }
    normaliseCodeBox();
    newProduct_ = false;
    const QString code = codeBox_->text();
    if (tabProd_->locate(QStringLiteral("CODIGO"), code)) {
        showAverage();
        showMargin();
    } else if (context_.dialogs.question(this, QStringLiteral("Produto nao Localizado, Cadastra?"), QStringLiteral("Aviso"))) {
        newProduct_ = true;
        tabProd_->append();
        tabProd_->setValue(QStringLiteral("CODIGO"), code);
        tabProd_->post();
        cloneButton_->setEnabled(true);
        giveFocus(referenceBox_);
    } else {
        marginLabel_->setText(noMargin);
        codeBox_->setText(currentCode().trimmed());
        showMargin();
        giveFocus(codeBox_);
    }
    showPhoto();
    fillSuppliers();
    showBalance();
}

void TFormProd::newClicked()
{
    averageLabel_->clear();
    codeBox_->clear();
    tabProd_->last();
    giveFocus(codeBox_);
}

void TFormProd::newNumberedClicked()
{
    averageLabel_->clear();
    codeBox_->clear();
    qint64 largest = 0;
    for (int i = 0; i < tabProd_->count(); ++i) {
        bool whole = false;
        const int number = tabProd_->valueAt(i, QStringLiteral("CODIGO")).toString().toInt(&whole);
        if (whole)
            largest = std::max<qint64>(largest, number);
    }
    // The walk over the products ends on the last one.
    tabProd_->last();
    codeBox_->setText(formatNumber(QStringLiteral("#0"), double(largest + 1)));
    giveFocus(codeBox_);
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
        tellWriteRefused(context_.dialogs, this, QStringLiteral("O produto %1 não foi gravado.").arg(codeBox_->text()),
                         error);
        return false;
    }
}

bool TFormProd::hasNoStockFigure(const QString& code)
{
    return tabProd_->locate(QStringLiteral("CODIGO"), code) && tabProd_->isNull(QStringLiteral("ESTGERAL"));
}

bool TFormProd::openInitialStock(const QString& code)
{
    // The opening stock is posted on its own; what was typed into the product is saved first.
    if (!postOrSayWhy())
        return false;
    TFormEstIni initialStock(context_, code, initialStockDate_, this);
    context_.dialogs.exec(initialStock);
    initialStockDate_ = initialStock.openingDate();
    if (!postOrSayWhy())
        return false;
    // The opening stock wrote the product's figures.
    if (tabProd_->locate(QStringLiteral("CODIGO"), code))
        tabProd_->refreshRow();
    return true;
}

void TFormProd::confirmClicked()
{
    cloneButton_->setEnabled(false);
    const QString code = codeBox_->text();
    const QString name = nameBox_->text();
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
    if (hasNoStockFigure(code))
        openInitialStock(code);
    newProduct_ = false;
    showSavedProduct(code);
    // Once the code box shows the saved code, so that the next code is typed over it.
    if (!wasNew)
        giveFocus(codeBox_);
}

// The saved product has its place in the list already; the groups are read again (another window may have added one).
void TFormProd::showSavedProduct(const QString& code)
{
    tabTipos_->open();
    tabProd_->locate(QStringLiteral("CODIGO"), code);
    codeBox_->setText(code);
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
    cloneButton_->setEnabled(false);
    if (!context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir")))
        return;
    if (tabProd_->isEmpty())
        return;
    const int product = tabProd_->integer(QStringLiteral("ID"));
    const int position = tabProd_->recNo();
    // What was typed into the product goes with it.
    tabProd_->cancel();
    try {
        removeProductWithLedger(context_.connection(), product);
    } catch (const ZelmarError& error) {
        tellWriteRefused(context_.dialogs, this,
                         QStringLiteral("O produto %1 não foi excluído.").arg(currentCode().trimmed()), error,
                         RefusedWrite::Delete);
        showProduct();
        return;
    }
    if (tabProd_->locate(QStringLiteral("ID"), product)) // not so for a new product never saved
        tabProd_->forgetRow();
    tabProd_->moveTo(std::min(position, tabProd_->count() - 1));
    showProduct();
}

void TFormProd::cloneClicked()
{
    const std::optional<QString> answer =
        context_.dialogs.input(this, QStringLiteral("Clonar Codigo"), QStringLiteral("Digiteo Codigo a ser clonado.."), QString());
    const QString source = answer.value_or(QString()).trimmed();
    const QVariant target = tabProd_->value(QStringLiteral("ID"));
    if (source.isEmpty() || !tabProd_->locate(QStringLiteral("CODIGO"), source))
        return;
    QVariantMap values;
    for (const QString& field : clonedTexts + clonedValues)
        values[field] = tabProd_->value(field);
    tabProd_->locate(QStringLiteral("ID"), target);
    for (const QString& field : clonedTexts)
        tabProd_->setValue(field, values[field]);
    for (const QString& field : clonedValues)
        if (!values[field].isNull())
            tabProd_->setValue(field, values[field]);
    tabProd_->post();
    tabProd_->locate(QStringLiteral("ID"), target);
    giveFocus(referenceBox_);
}

// Suppliers, search and photo.

void TFormProd::supplierPickerClicked()
{
    tabForne_->open();
    supplierPicker_->show();
    supplierPicker_->raise();
    giveFocus(supplierPicker_);
}

void TFormProd::supplierPickerLeft()
{
    if (closing_ || !supplierPicker_->isVisible())
        return;
    std::optional<int> supplier;
    QString name;
    if (tabForne_->isOpen() && !tabForne_->isEmpty() && !tabForne_->isNull(QStringLiteral("CODIGO"))) {
        supplier = tabForne_->integer(QStringLiteral("CODIGO"));
        name = tabForne_->text(QStringLiteral("NOME"));
    }
    if (supplier && !tabProd_->isEmpty())
        tabProd_->setValue(QStringLiteral("FORNECEDOR"), *supplier);
    supplierPicker_->hide();
    if (supplier)
        linkSupplierOnce(context_.connection(), *supplier, name, codeBox_->text().trimmed());
    tabForne_->close();
    fillSuppliers();
}

void TFormProd::searchByNameClicked()
{
    cloneButton_->setEnabled(false);
    // What was typed is saved first.
    tabProd_->post();
    // A product this list has not got was made at another workstation: only then is the list read again.
    if (const std::optional<QString> picked = pickProduct(context_, this);
        picked && !tabProd_->locate(QStringLiteral("CODIGO"), *picked)) {
        tabProd_->refresh();
        tabProd_->locate(QStringLiteral("CODIGO"), *picked);
    }
    showProduct();
}

void TFormProd::photoCaptureClicked()
{
    TFormCaptura capture(context_, codeBox_->text(), this);
    context_.dialogs.exec(capture);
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
    tabProd_->cancel();
    for (Dataset* dataset : {tabProd_, tabForProd_, tabFoto_, tabTipos_, tabForne_})
        dataset->close();
    QDialog::done(result);
}

} // namespace zelmar
