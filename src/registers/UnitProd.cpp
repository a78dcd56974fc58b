#include "registers/UnitProd.h"

#include "ui/AppContext.h"
#include "data/Connection.h"
#include "ui/DatasetGrid.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/FieldBinding.h"
#include "ui/FittedPicture.h"
#include "ui/InputRules.h"
#include "core/NumberFormat.h"
#include "core/ProductCode.h"
#include "core/Routines.h"
#include "data/SystemLog.h"
#include "core/ZelmarError.h"
#include "registers/UnitAjuFoto.h"
#include "registers/UnitCaptura.h"
#include "registers/UnitEstIni.h"
#include "registers/UnitLcProd.h"
#include "ledger/LedgerBalance.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace zelmar {

namespace {

QString lines(const QStringList& parts) { return parts.join(QLatin1Char('\n')); }

const QString quote = QStringLiteral("\"");
const QString noMargin = QStringLiteral("0.0%");

// One product box: its component, column, label, input rules, display pattern, the box Enter moves to,
// and its hint.
struct ProductBox {
    const char* name;
    const char* field;
    QString label;
    InputRules rules;
    QString pattern;
    const char* next;
    QString hint;
    bool date = false;
    bool wide = false;
};

QList<ProductBox> productBoxes()
{
    const InputRules upper{.upperCase = true};
    const InputRules asTyped{};
    return {
        {"DBEdit15", "REFERENCIA", QStringLiteral("Referencia"), upper, {}, "DBComboBox1", {}},
        {"DBEdit2", "NOME", QStringLiteral("Produto"), upper, {}, "DBEdit7",
         QStringLiteral("Nome do produto ") + quote + QStringLiteral("tente abreviar para que caiba no espaço (40 Caracteres)"),
         false, true},
        {"DBEdit7", "EXTENDIDA", QStringLiteral("Descrição"), asTyped, {}, "DBEdit1", {}, false, true},
        {"DBEdit1", "COR", QStringLiteral("Cor"), upper, {}, "DBEdit10", {}},
        {"DBEdit10", "NCM", QStringLiteral("NCM"), asTyped, {}, "DBEdit4", {}},
        {"DBEdit4", "UNIDADE", QStringLiteral("Unidade"), {.upperCase = true, .dotToComma = true}, {}, "DBEdit11",
         QStringLiteral("Informar a Unidade ") + quote + QStringLiteral("EX: PC, KG, MT UN....") + quote},
        {"DBEdit11", "MINIMO", QStringLiteral("Est.Min"), asTyped, {}, "DBEdit5",
         lines({QStringLiteral("Informar a quantidade minima que"), QStringLiteral("deve haver no estoque deste produto"),
                QStringLiteral("informação necessaria para que o sistema "),
                QStringLiteral("possa atraves de relatorio solicitar reposição")})},
        {"DBEdit5", "MAXIMO", QStringLiteral("Est.Max"), asTyped, {}, "DBEdit12", {}},
        {"DBEdit12", "IMPFISCAL", QStringLiteral("ICMS I/Fiscal"), upper, {}, "DBEdit6",
         QStringLiteral("informar aliquota do ICMS para venda ") + quote + QStringLiteral("EX: 1700  = 17%")},
        {"DBEdit6", "IPI", QStringLiteral("Aliq IPI %"), asTyped, {}, "DBEdit14", {}},
        {"DBEdit14", "LOCACAO", QStringLiteral("Localização"), upper, {}, "DBEdit17",
         lines({QStringLiteral("Informe aqui a localização"), QStringLiteral("do produto no seu estoque"),
                QStringLiteral("Ex:  A-001  (Estante A Prateleira 001)")})},
        // The product has no series column: the "Serie" box edits COR, as the "Cor" box does.
        {"DBEdit17", "COR", QStringLiteral("Serie"), upper, {}, "DBEdit16", {}},
        {"DBEdit16", "GARANTIA", QStringLiteral("Marca"), upper, {}, "DBEdit19", {}},
        {"DBEdit19", "VALIDADE", QStringLiteral("Validade\nProduto"), asTyped, {}, "DBEdit18", {}, true},
        {"DBEdit18", "NUMERO", QStringLiteral("Num/Tamanho"), upper, {}, "DBEdit9", {}},
        {"DBEdit9", "CUSTO", QStringLiteral("Custo"), {.dotToComma = true}, QStringLiteral("0.00"), "DBEdit8",
         QStringLiteral("Custo do produto, ") + quote + QStringLiteral("só usar a virgula para separar centavos") + quote},
        {"DBEdit8", "VALOR", QStringLiteral("Venda"), {.upperCase = true, .dotToComma = true}, QStringLiteral("0.00"),
         "DBEdit3",
         QStringLiteral("Valor de venda do produto, ") + quote + QStringLiteral("só usar a virgula para separar centavos")
             + quote},
        {"DBEdit3", "MEMO", QStringLiteral("Obs"), upper, {}, "BitBtn1", {}},
    };
}

// The fields the clone copies from the source product; numbers and dates only when they convert.
const QStringList clonedTexts{QStringLiteral("NOME"),   QStringLiteral("REFERENCIA"), QStringLiteral("CLASSE"),
                              QStringLiteral("UNIDADE"), QStringLiteral("IMPFISCAL"), QStringLiteral("LOCACAO"),
                              QStringLiteral("COR"),    QStringLiteral("GARANTIA"),   QStringLiteral("NUMERO")};
const QStringList clonedValues{QStringLiteral("FORNECEDOR"), QStringLiteral("CUSTO"), QStringLiteral("VALOR"),
                               QStringLiteral("VALIDADE")};

// Text boxes edit at most the column's width; COR is declared narrower here than in the table.
int boxWidth(const Dataset& products, const QString& field)
{
    return field == QLatin1String("COR") ? 10 : products.field(field).width;
}

QLabel* valueLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    return label;
}

} // namespace

TFormProd::TFormProd(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), tabProd_(context.connection(), QStringLiteral("PRODUTOS")),
      tabForProd_(context.connection(), QStringLiteral("FORNEPROD")),
      tabFoto_(context.connection(), QStringLiteral("FOTOS")), tabTipos_(context.connection(), QStringLiteral("TIPOS")),
      tabForne_(context.connection(), QStringLiteral("FORNECEDOR"))
{
    setObjectName(QStringLiteral("FormProd"));
    setWindowTitle(QStringLiteral(".:  Cadastro de Produto  :."));

    context_.session.initialStockDate = QDate::currentDate();
    context_.connection().reopen();

    tabProd_.setGenerator(QStringLiteral("PRODUTO"));
    tabProd_.setSort({QStringLiteral("CODIGO")});
    tabForProd_.setSql(QStringLiteral("Select * from FORNEPROD where prod = :CODIGO"));
    tabForProd_.setGenerator(QStringLiteral("ForProd"));
    tabFoto_.setSql(QStringLiteral("SELECT * FROM FOTOS WHERE CODIGO = :CODIGO"));
    tabFoto_.setReadOnly(true);
    tabTipos_.setReadOnly(true);
    tabForne_.setReadOnly(true);

    try {
        context_.connection().execute(QStringLiteral("DELETE FROM PRODUTOS WHERE CODIGO IS NULL"));
    } catch (const ZelmarError&) {
        // Rows without a code are only tidied away; the window opens all the same.
    }
    tabProd_.open();
    tabTipos_.open();

    buildBoxes();
    buildButtons();
    connectBoxes();

    tabProd_.first();
    edit1_->setText(currentCode().trimmed());
    showAverage();
    showCount();
    showMargin();
    showPhoto();
    fillGroups();
    fillSuppliers();
    edit1_->setFocus();
}

TFormProd::~TFormProd()
{
    // The boxes hand their text to the datasets until they go, so they go first.
    closing_ = true;
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

void TFormProd::buildBoxes()
{
    auto* title = new QLabel(QStringLiteral("Coloque o mouse, sobre as celulas\ne receberá ajuda"), this);
    auto* countCaption = new QLabel(QStringLiteral("Prod Cadastrado.:"), this);
    labelCount_ = valueLabel("LabelCount", this);
    labelCount_->setMinimumWidth(40);
    for (QLabel* label : {countCaption, labelCount_})
        label->setStyleSheet(QStringLiteral("color: maroon"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(title);
    heading->addStretch(1);
    heading->addWidget(countCaption);
    heading->addWidget(labelCount_);

    auto* frame = new QGroupBox(QStringLiteral("| Cadastro de Produtos |"), this);
    auto* grid = new QGridLayout(frame);

    edit1_ = new QLineEdit(frame);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setMaxLength(14);
    applyInputRules(edit1_, {.upperCase = true});
    edit1_->setToolTip(lines({QStringLiteral("Digitar o codigo do produto e teclar ENTER"),
                              QStringLiteral("para CADASTRAR novo produto utilize a tecla novo"),
                              QStringLiteral("o sistema criará seguencialmente o proximo codigo"),
                              QStringLiteral("se não sabe o codigo do produto pode-se usar o botão"),
                              quote + QStringLiteral("Localizar") + quote
                                  + QStringLiteral(", a busca será feira atraves do nome do produto"),
                              QStringLiteral("ou parte do nome")}));
    grid->addWidget(new QLabel(QStringLiteral("Codigo"), frame), 0, 0);
    grid->addWidget(edit1_, 0, 1);

    dbComboBox1_ = new QComboBox(frame);
    dbComboBox1_->setObjectName(QStringLiteral("DBComboBox1"));
    dbComboBox1_->setEditable(true);
    dbComboBox1_->setInsertPolicy(QComboBox::NoInsert);
    new FieldBinding(tabProd_, QStringLiteral("CLASSE"), dbComboBox1_->lineEdit());
    // The column keeps what fits of the chosen item: the zero-padded group code.
    connect(dbComboBox1_, &QComboBox::activated, this, [this](int index) {
        if (tabProd_.isOpen() && !tabProd_.isEmpty())
            tabProd_.setValue(QStringLiteral("CLASSE"), dbComboBox1_->itemText(index));
    });
    grid->addWidget(new QLabel(QStringLiteral("Grupo/Familia"), frame), 0, 2);
    grid->addWidget(dbComboBox1_, 0, 3);

    int row = 1;
    int column = 0;
    for (const ProductBox& entry : productBoxes()) {
        QLineEdit* box = entry.date ? new DateEdit(frame) : new QLineEdit(frame);
        box->setObjectName(QLatin1String(entry.name));
        applyInputRules(box, entry.rules);
        box->setToolTip(entry.hint);
        if (tabProd_.field(QLatin1String(entry.field)).kind == FieldKind::Text)
            box->setMaxLength(boxWidth(tabProd_, QLatin1String(entry.field)));
        // The money boxes are shown and edited with their pattern.
        new FieldBinding(tabProd_, QLatin1String(entry.field), box, entry.pattern, FieldBinding::PatternUse::DisplayAndEdit);
        if (entry.wide && column != 0) {
            ++row;
            column = 0;
        }
        grid->addWidget(new QLabel(entry.label, frame), row, column);
        grid->addWidget(box, row, column + 1, 1, entry.wide ? 3 : 1);
        column = entry.wide ? 4 : column + 2;
        if (column >= 4) {
            ++row;
            column = 0;
        }
    }

    if (column != 0) // the supplier gets a line of its own
        ++row;
    comboBox2_ = new QComboBox(frame);
    comboBox2_->setObjectName(QStringLiteral("ComboBox2"));
    grid->addWidget(new QLabel(QStringLiteral("Fornecedor"), frame), row, 0);
    grid->addWidget(comboBox2_, row, 1, 1, 2);

    labelMedio_ = valueLabel("LabelMedio", this);
    labelMargem_ = valueLabel("LabelMargem", this);
    labelMargem_->setText(noMargin);
    labelEstoque_ = valueLabel("LabelEstoque", this);
    imagemProduto_ = new PictureArea(true, this);
    imagemProduto_->setObjectName(QStringLiteral("Imagem_Produto"));
    imagemProduto_->setFixedSize(183, 165);
    auto* figures = new QGridLayout;
    figures->addWidget(new QLabel(QStringLiteral("C/Medio"), this), 0, 0);
    figures->addWidget(labelMedio_, 0, 1);
    figures->addWidget(new QLabel(QStringLiteral("Margem"), this), 1, 0);
    figures->addWidget(labelMargem_, 1, 1);
    figures->addWidget(new QLabel(QStringLiteral("Estoque ->"), this), 2, 0);
    figures->addWidget(labelEstoque_, 2, 1);
    figures->addWidget(imagemProduto_, 3, 0, 1, 2);
    figures->setRowStretch(4, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(frame, 1);
    middle->addLayout(figures);

    dbGrid1_ = new QTableView(this);
    dbGrid1_->setObjectName(QStringLiteral("DBGrid1"));
    dbGrid1_->setToolTip(QStringLiteral("Tabela com todos os produtos cadastrados"));
    bindGrid(dbGrid1_, tabProd_,
             {{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 110, {}},
              {QStringLiteral("NOME"), QStringLiteral("Nome"), 320, {}},
              {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90, QStringLiteral("0.00")},
              {QStringLiteral("CLASSE"), QStringLiteral("Classe"), 80, {}}});
    dbGrid1_->installEventFilter(this);
    dbGrid1_->viewport()->installEventFilter(this);

    // The supplier picker lies over the form while it is open.
    dbGrid2_ = new QTableView(this);
    dbGrid2_->setObjectName(QStringLiteral("DBGrid2"));
    dbGrid2_->setGeometry(260, 90, 300, 220);
    bindGrid(dbGrid2_, tabForne_, {{QStringLiteral("NOME"), QStringLiteral("NOME"), 270, {}}});
    dbGrid2_->hide();
    dbGrid2_->installEventFilter(this);
    dbGrid2_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(middle);
    layout->addWidget(dbGrid1_, 1);
    resize(900, 700);
}

void TFormProd::connectBoxes()
{
    for (const ProductBox& entry : productBoxes())
        moveOnEnter(findChild<QWidget*>(QLatin1String(entry.name)), findChild<QWidget*>(QLatin1String(entry.next)));
    moveOnEnter(edit1_, findChild<QWidget*>(QStringLiteral("DBEdit15")));
    // Enter in the group box moves on and is not swallowed.
    connect(dbComboBox1_->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { findChild<QWidget*>(QStringLiteral("DBEdit2"))->setFocus(Qt::TabFocusReason); });
    onFocusIn(edit1_, [this] { Edit1Enter(); });
    onFocusOut(edit1_, [this] { Edit1Exit(); });
    onFocusIn(dbGrid1_, [this] {
        if (closing_)
            return;
        edit1_->setText(currentCode().trimmed());
        showBalance();
    });
    onFocusOut(dbGrid1_, [this] {
        if (!closing_)
            edit1_->setText(currentCode().trimmed());
    });
    onFocusOut(dbGrid2_, [this] { DBGrid2Exit(); });
}

QPushButton* TFormProd::addButton(const char* name, const QString& caption, bool takesFocus,
                                  void (TFormProd::*handler)())
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    // Picture buttons take no focus, so pressing one does not leave the box being typed in.
    button->setFocusPolicy(takesFocus ? Qt::StrongFocus : Qt::NoFocus);
    if (handler)
        connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void TFormProd::buildButtons()
{
    auto* row = new QHBoxLayout;
    auto add = [&](const char* name, const QString& caption, bool takesFocus, void (TFormProd::*handler)()) {
        QPushButton* button = addButton(name, caption, takesFocus, handler);
        row->addWidget(button);
        return button;
    };
    add("SpeedButton1", QStringLiteral("&Novo"), false, &TFormProd::SpeedButton1Click);
    add("SpeedButton6", QStringLiteral("Novo numeração\n&Automatico"), false, &TFormProd::SpeedButton6Click);
    bitBtn5_ = add("BitBtn5", QStringLiteral("Copiar/Colar Reg"), true, &TFormProd::BitBtn5Click);
    bitBtn5_->setEnabled(false);
    bitBtn5_->setToolTip(lines({QStringLiteral("Esse comando é utilizado para clonar"),
                                QStringLiteral("os dados de outro registro"),
                                QStringLiteral("evitando a necessidade de redigita-lo")}));
    add("SpeedButton3", QStringLiteral("&Excluir"), false, &TFormProd::SpeedButton3Click);
    add("BitBtn1", QStringLiteral("&Confirme"), true, &TFormProd::BitBtn1Click)->setToolTip(QStringLiteral("Confirme a alteração, cadastro"));
    add("SpeedButton4", QStringLiteral("&Loc p/Nome"), false, &TFormProd::SpeedButton4Click);
    add("SpeedButton7", QStringLiteral("&Retornar"), false, &TFormProd::reject);
    row->addSpacing(12);
    const QList<std::pair<const char*, QStyle::StandardPixmap>> moves{
        {"SpeedButton11", QStyle::SP_MediaSkipBackward}, {"SpeedButton10", QStyle::SP_MediaSeekBackward},
        {"SpeedButton2", QStyle::SP_MediaSeekForward}, {"SpeedButton8", QStyle::SP_MediaSkipForward}};
    const QList<void (Dataset::*)()> steps{&Dataset::first, &Dataset::prior, &Dataset::next, &Dataset::last};
    for (int i = 0; i < moves.size(); ++i) {
        auto* button = addButton(moves[i].first, QString(), false, nullptr);
        button->setIcon(style()->standardIcon(moves[i].second));
        connect(button, &QPushButton::clicked, this, [this, step = steps[i]] { navigate(step); });
        row->addWidget(button);
    }

    auto* pickSupplier = addButton("SpeedButton9", QString(), false, &TFormProd::SpeedButton9Click);
    pickSupplier->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* photo = addButton("BitBtn7", QStringLiteral("Cad/Alt &Foto"), true, &TFormProd::BitBtn7Click);
    auto* photoHelp = addButton("SpeedButton5", QString(), false, &TFormProd::SpeedButton5Click);
    photoHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    auto* frameGrid = static_cast<QGridLayout*>(comboBox2_->parentWidget()->layout());
    const int supplierRow = frameGrid->rowCount() - 1;
    frameGrid->addWidget(pickSupplier, supplierRow, 3, Qt::AlignLeft);
    auto* photoRow = new QHBoxLayout;
    photoRow->addWidget(photo);
    photoRow->addWidget(photoHelp);
    photoRow->addStretch(1);
    row->addStretch(1);
    row->addLayout(photoRow);

    static_cast<QVBoxLayout*>(layout())->insertLayout(2, row);
}

// Showing the product the dataset stands on.

QString TFormProd::currentCode() const
{
    return tabProd_.isOpen() && !tabProd_.isEmpty() ? tabProd_.text(QStringLiteral("CODIGO")) : QString();
}

void TFormProd::showProduct()
{
    edit1_->setText(currentCode().trimmed());
    showAverage();
    showMargin();
    showCount();
    showPhoto();
    fillSuppliers();
    showBalance();
}

void TFormProd::showAverage()
{
    const double average = tabProd_.isEmpty() ? 0.0 : tabProd_.number(QStringLiteral("MEDIO"));
    labelMedio_->setText(RightAlignNumber(QStringLiteral("##0.00"), 12, average));
}

void TFormProd::showMargin()
{
    const double cost = tabProd_.isEmpty() ? 0.0 : tabProd_.number(QStringLiteral("CUSTO"));
    if (cost == 0.0) {
        labelMargem_->setText(noMargin);
        return;
    }
    const double margin = tabProd_.number(QStringLiteral("VALOR")) / cost * 100 - 100;
    labelMargem_->setText(RightAlignNumber(noMargin, 10, margin).trimmed());
}

void TFormProd::showCount() { labelCount_->setText(formatNumber(QStringLiteral("#000"), tabProd_.count())); }

void TFormProd::showPhoto()
{
    const QString code = currentCode();
    bool found = false;
    if (!code.isEmpty()) {
        tabFoto_.setParam(QStringLiteral("CODIGO"), code);
        tabFoto_.open();
        found = !tabFoto_.isEmpty();
        imagemProduto_->setPicture(found ? QImage::fromData(tabFoto_.blob(QStringLiteral("FOTO"))) : QImage());
        tabFoto_.close();
    }
    imagemProduto_->setVisible(found);
}

void TFormProd::fillSuppliers()
{
    try {
        tabForProd_.setParam(QStringLiteral("CODIGO"), currentCode());
        tabForProd_.open();
        QStringList names;
        for (int i = 0; i < tabForProd_.count(); ++i)
            names << tabForProd_.valueAt(i, QStringLiteral("NOME")).toString();
        comboBox2_->clear();
        comboBox2_->addItems(names);
        comboBox2_->setCurrentIndex(names.isEmpty() ? -1 : 0);
    } catch (const ZelmarError&) {
        // The box keeps what it had.
    }
}

void TFormProd::fillGroups()
{
    const QString typed = dbComboBox1_->currentText();
    dbComboBox1_->clear();
    for (int i = 0; i < tabTipos_.count(); ++i)
        dbComboBox1_->addItem(formatNumber(QStringLiteral("000000"), tabTipos_.valueAt(i, QStringLiteral("CODIGO")).toDouble())
                              + QLatin1Char(' ') + tabTipos_.valueAt(i, QStringLiteral("NOME")).toString());
    dbComboBox1_->setEditText(typed);
}

void TFormProd::normaliseCodeBox()
{
    const QString code = normaliseProductCode(edit1_->text());
    if (code != edit1_->text())
        edit1_->setText(code);
}

void TFormProd::showBalance()
{
    normaliseCodeBox();
    double balance = 0;
    try {
        if (!currentCode().isEmpty())
            balance = ledgerSumsToDate(context_.connection(), currentCode(), QDate::currentDate()).balance();
    } catch (const ZelmarError&) {
        // Sums that cannot be read count as 0.
    }
    labelEstoque_->setText(formatNumber(QStringLiteral("0.0##"), balance));
}

void TFormProd::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showBalance();
}

bool TFormProd::eventFilter(QObject* watched, QEvent* event)
{
    if (closing_) // the grids may already be gone
        return QDialog::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if ((watched == dbGrid1_ && type == QEvent::KeyRelease)
        || (watched == dbGrid1_->viewport() && type == QEvent::MouseButtonRelease))
        showProduct();
    // Any character key, Enter included, or a click picks the highlighted supplier.
    const bool pickKey = watched == dbGrid2_ && type == QEvent::KeyPress
                         && !static_cast<QKeyEvent*>(event)->text().isEmpty();
    if (pickKey || (watched == dbGrid2_->viewport() && type == QEvent::MouseButtonRelease)) {
        findChild<QWidget*>(QStringLiteral("DBEdit4"))->setFocus(Qt::OtherFocusReason);
        return pickKey;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormProd::navigate(void (Dataset::*move)())
{
    (tabProd_.*move)();
    showProduct();
    bitBtn5_->setEnabled(false);
    newProduct_ = false;
}

// The code box.

void TFormProd::Edit1Enter()
{
    if (closing_)
        return;
    bitBtn5_->setEnabled(false);
    if (!edit1_->text().isEmpty())
        tabProd_.locate(QStringLiteral("CODIGO"), edit1_->text());
    fillSuppliers();
}

void TFormProd::Edit1Exit()
{
    if (closing_ || !isVisible())
        return;
    showCount();
    if (edit1_->text().trimmed().isEmpty()) {
        reject();
        return;
    }
    normaliseCodeBox();
    newProduct_ = false;
    const QString code = edit1_->text();
    if (tabProd_.locate(QStringLiteral("CODIGO"), code)) {
        showAverage();
        showMargin();
    } else if (context_.dialogs.question(this, QStringLiteral("Produto nao Localizado, Cadastra?"), QStringLiteral("Aviso"))) {
        newProduct_ = true;
        tabProd_.append();
        tabProd_.setValue(QStringLiteral("CODIGO"), code);
        tabProd_.post();
        tabProd_.refresh();
        bitBtn5_->setEnabled(true);
        findChild<QWidget*>(QStringLiteral("DBEdit15"))->setFocus(Qt::OtherFocusReason);
    } else {
        labelMargem_->setText(noMargin);
        edit1_->setText(currentCode().trimmed());
        showMargin();
        edit1_->setFocus(Qt::OtherFocusReason);
    }
    showPhoto();
    fillSuppliers();
    showBalance();
}

void TFormProd::SpeedButton1Click()
{
    labelMedio_->clear();
    edit1_->clear();
    tabProd_.last();
    edit1_->setFocus(Qt::OtherFocusReason);
}

void TFormProd::SpeedButton6Click()
{
    labelMedio_->clear();
    edit1_->clear();
    qint64 largest = 0;
    for (int i = 0; i < tabProd_.count(); ++i) {
        bool whole = false;
        const int number = tabProd_.valueAt(i, QStringLiteral("CODIGO")).toString().toInt(&whole);
        if (whole)
            largest = std::max<qint64>(largest, number);
    }
    // The walk over the products ends on the last one.
    tabProd_.last();
    edit1_->setText(formatNumber(QStringLiteral("#0"), double(largest + 1)));
    edit1_->setFocus(Qt::OtherFocusReason);
    showBalance();
}

// Saving and deleting.

void TFormProd::postIgnoringFailure()
{
    try {
        tabProd_.post();
    } catch (const ZelmarError&) {
        tabProd_.cancel();
    }
}

bool TFormProd::hasNoStockFigure(const QString& code)
{
    return tabProd_.locate(QStringLiteral("CODIGO"), code) && tabProd_.isNull(QStringLiteral("ESTGERAL"));
}

void TFormProd::openInitialStock(const QString& code)
{
    context_.session.selectedCode = code;
    // The opening stock is posted on its own; what was typed into the product is saved first.
    postIgnoringFailure();
    TFormEstIni initialStock(context_, this);
    context_.dialogs.exec(initialStock);
    postIgnoringFailure();
    tabProd_.refresh();
}

void TFormProd::BitBtn1Click()
{
    bitBtn5_->setEnabled(false);
    writeLogLine(context_.logon, QStringLiteral("Alt/Cad Produto ") + findChild<QLineEdit*>(QStringLiteral("DBEdit2"))->text(),
                 context_.session.operatorName);
    const QString code = edit1_->text();
    if (newProduct_) {
        openInitialStock(code);
    } else {
        postIgnoringFailure();
        edit1_->setFocus(Qt::OtherFocusReason);
    }
    if (hasNoStockFigure(code))
        openInitialStock(code);
    newProduct_ = false;
    reopenDatasets(code);
}

void TFormProd::reopenDatasets(const QString& code)
{
    context_.connection().reopen();
    tabProd_.setSort({QStringLiteral("CODIGO")});
    tabProd_.open();
    tabTipos_.open();
    tabProd_.locate(QStringLiteral("CODIGO"), code);
    edit1_->setText(code);
    showAverage();
    showMargin();
    showCount();
    showPhoto();
    fillGroups();
    fillSuppliers();
    showBalance();
}

void TFormProd::SpeedButton3Click()
{
    bitBtn5_->setEnabled(false);
    if (!context_.dialogs.question(this, QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir")))
        return;
    if (tabProd_.isEmpty())
        return;
    const QString code = currentCode().trimmed();
    // The ledger rows and the product go together; supplier links, photos and kits stay.
    try {
        Transaction transaction(context_.connection());
        context_.connection().execute(QStringLiteral("DELETE FROM ESTFIC WHERE TRIM(CODIGO) = :CODIGO"),
                                      {{QStringLiteral("CODIGO"), code}});
        tabProd_.remove();
        transaction.commit();
    } catch (...) {
        tabProd_.refresh();
        throw;
    }
    showProduct();
}

void TFormProd::BitBtn5Click()
{
    const std::optional<QString> answer =
        context_.dialogs.input(this, QStringLiteral("Clonar Codigo"), QStringLiteral("Digiteo Codigo a ser clonado.."), QString());
    const QString source = answer.value_or(QString()).trimmed();
    const QVariant target = tabProd_.value(QStringLiteral("ID"));
    if (source.isEmpty() || !tabProd_.locate(QStringLiteral("CODIGO"), source))
        return;
    QVariantMap values;
    for (const QString& field : clonedTexts + clonedValues)
        values[field] = tabProd_.value(field);
    tabProd_.locate(QStringLiteral("ID"), target);
    for (const QString& field : clonedTexts)
        tabProd_.setValue(field, values[field]);
    for (const QString& field : clonedValues)
        if (!values[field].isNull())
            tabProd_.setValue(field, values[field]);
    tabProd_.post();
    tabProd_.locate(QStringLiteral("ID"), target);
    findChild<QWidget*>(QStringLiteral("DBEdit15"))->setFocus(Qt::OtherFocusReason);
}

// Suppliers, search and photo.

void TFormProd::SpeedButton9Click()
{
    tabForne_.open();
    dbGrid2_->show();
    dbGrid2_->raise();
    dbGrid2_->setFocus(Qt::OtherFocusReason);
}

void TFormProd::DBGrid2Exit()
{
    if (closing_ || !dbGrid2_->isVisible())
        return;
    std::optional<int> supplier;
    QString name;
    if (tabForne_.isOpen() && !tabForne_.isEmpty() && !tabForne_.isNull(QStringLiteral("CODIGO"))) {
        supplier = tabForne_.integer(QStringLiteral("CODIGO"));
        name = tabForne_.text(QStringLiteral("NOME"));
    }
    if (supplier && !tabProd_.isEmpty())
        tabProd_.setValue(QStringLiteral("FORNECEDOR"), *supplier);
    dbGrid2_->hide();
    const QString code = edit1_->text().trimmed();
    if (supplier) {
        const QVariantMap pair{{QStringLiteral("FORNE"), *supplier}, {QStringLiteral("PROD"), code}};
        const int links = context_.connection()
                              .scalar(QStringLiteral("SELECT COUNT(*) FROM FORNEPROD WHERE FORNE = :FORNE AND PROD = :PROD"), pair)
                              .toInt();
        if (links == 0) {
            tabForProd_.append();
            tabForProd_.setValue(QStringLiteral("PROD"), code);
            tabForProd_.setValue(QStringLiteral("FORNE"), *supplier);
            tabForProd_.setValue(QStringLiteral("NOME"), name);
            tabForProd_.post();
        }
    }
    tabForne_.close();
    fillSuppliers();
}

void TFormProd::SpeedButton4Click()
{
    bitBtn5_->setEnabled(false);
    // Closing the products drops an edit, so what was typed is saved first.
    tabProd_.post();
    tabProd_.close();
    {
        TFormLcPro search(context_, this);
        context_.dialogs.exec(search);
    }
    tabProd_.setSort({QStringLiteral("CODIGO")});
    tabProd_.open();
    tabProd_.locate(QStringLiteral("CODIGO"), context_.session.selectedCode);
    showProduct();
}

void TFormProd::BitBtn7Click()
{
    TFormCaptura capture(context_, this);
    capture.codeBox()->setText(edit1_->text());
    context_.dialogs.exec(capture);
    showPhoto();
}

void TFormProd::SpeedButton5Click()
{
    TFormAjuFoto help(context_, this);
    context_.dialogs.exec(help);
}

void TFormProd::done(int result)
{
    // Edits not yet posted are dropped.
    closing_ = true;
    tabProd_.cancel();
    for (Dataset* dataset : {&tabProd_, &tabForProd_, &tabFoto_, &tabTipos_, &tabForne_})
        dataset->close();
    QDialog::done(result);
}

} // namespace zelmar
