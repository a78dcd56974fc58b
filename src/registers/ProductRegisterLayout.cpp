/*
 * Builds the product register's window from tables and hands back pointers to the controls the
 * window works with. The builders share one ProductRegisterControls, and their order matters: the
 * supplier popup hangs from the combo made with the frame, and the supplier button goes on the
 * last line of the frame's grid. Edits reach the product dataset through the bindings of the boxes
 * and the group combo, while button presses run the callbacks in ProductRegisterActions. Some
 * positions in the box and button tables are repeated as constants, so tables and constants must
 * change together.
 */
#include "registers/ProductRegisterLayout.h"

#include "ui/AnchoredPopup.h"
#include "ui/BoxTable.h"
#include "ui/DatasetGridView.h"
#include "ui/DateEdit.h"
#include "ui/FieldBinding.h"
#include "ui/FittedPicture.h"
#include "ui/InputRules.h"
#include "ui/ProductListView.h"
#include "ui/WindowParts.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zelmar {

namespace {

QString lines(const QStringList& parts) { return parts.join(QLatin1Char('\n')); }

const QString quote = QStringLiteral("\"");

// The boxes of the frame in Enter order, the code box first. Enter in the reference box goes to the group
// box, which is not a box of the table; Enter in the last box goes to the confirm button. The boxes the window
// reads or moves the focus to are kept in its members.
QList<BoxRow> productBoxes(QLineEdit*& codeBox, QLabel*& codeLabel, QLineEdit*& referenceBox, QLineEdit*& nameBox,
                           QLineEdit*& unitBox, QLineEdit*& notesBox)
{
    const InputRules upper{.upperCase = true};
    const QString onlyComma = quote + QStringLiteral("só usar a virgula para separar centavos") + quote;
    const auto asPattern = FieldBinding::PatternUse::DisplayAndEdit;
    // The row order is a contract with buildFrame, which lays the boxes out by index: code 0,
    // reference 1, name 2, description 3. A row added among the first ones shifts the constants
    // below. Each keepIn holds the address of the caller's own variable, since the parameters are
    // references, so those variables must still exist when BoxTable fills them.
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

// Positions in that table of the boxes laid out apart.
constexpr int referencePosition = 1;
constexpr int namePosition = 2;
constexpr int descriptionPosition = 3;

// Positions in the button row of the buttons the window enables or chains to.
constexpr int cloneButton = 2;
// Counted from zero in the commands table of buildButtons: new 0, automatic numbering 1, clone 2,
// delete 3, confirm 4. A button inserted before either of these two would make the constants name
// the wrong one.
constexpr int confirmButton = 4;

// Makes an empty figure label, right-aligned so that the digits of stacked figures line up. The
// minimum width holds 90 pixels even while the text is empty; a caller can lower it afterwards, as
// buildHeading does for the product count.
QLabel* valueLabel(QWidget* parent, const QString& objectName)
{
    QLabel* label = makeLabel(parent, QString(), objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(90);
    return label;
}

// The frame: the box table two boxes a line, the name and the description each on a line of its own, the group
// box beside the code and the supplier box on the last line.
QGroupBox* buildFrame(QDialog& window, Dataset& product, ProductRegisterControls& controls)
{
    auto* frame = new QGroupBox(QStringLiteral("| Cadastro de Produtos |"), &window);
    auto* grid = new QGridLayout(frame);

    QLabel* codeLabel = nullptr;
    // Constructing the table fills codeLabel and the box pointers in controls through the
    // addresses in the rows, so nothing may use them before this line.
    const BoxTable boxes(frame, &product,
                         productBoxes(controls.codeBox, codeLabel, controls.referenceBox, controls.nameBox,
                                      controls.unitBox, controls.notesBox));
    grid->addWidget(codeLabel, 0, 0);
    grid->addWidget(controls.codeBox, 0, 1);

    QComboBox* groups = controls.groupCombo = new QComboBox(frame);
    groups->setObjectName(QStringLiteral("DBComboBox1"));
    // Editable, so a group can be typed as well as chosen. NoInsert keeps typed text out of the
    // list when Enter is pressed; the default policy would add it as a new item.
    groups->setEditable(true);
    groups->setInsertPolicy(QComboBox::NoInsert);
    new FieldBinding(product, QStringLiteral("CLASSE"), groups->lineEdit());
    // The column keeps what fits of the chosen item: the zero-padded group code.
    QObject::connect(groups, &QComboBox::activated, frame, [&product, groups](int index) {
        // The signal comes when the user picks an item, not when code fills the list or sets the
        // index, so loading the groups writes nothing here. Without a current row there is nothing
        // to write to. The lambda keeps a reference, so product must outlive the frame.
        if (product.isOpen() && !product.isEmpty())
            product.setValue(QStringLiteral("CLASSE"), groups->itemText(index));
    });
    grid->addWidget(makeLabel(frame, QStringLiteral("Grupo/Familia")), 0, 2);
    grid->addWidget(groups, 0, 3);
    // Tab goes along the first line as it is laid out.
    QWidget::setTabOrder(controls.codeBox, groups);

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
        // A wide box spans columns 1 to 3; setting column to 4 then forces the wrap below, just as
        // a second narrow box does with 2 + 2.
        column = wide ? 4 : column + 2;
        if (column >= 4) {
            ++row;
            column = 0;
        }
    }

    // The notes box leaves column at 2, so row goes from 11 to 12. Had it filled its line, the
    // loop would have moved on already and another step would leave a gap.
    if (column != 0) // the supplier gets a line of its own
        ++row;
    controls.supplierCombo = new QComboBox(frame);
    controls.supplierCombo->setObjectName(QStringLiteral("ComboBox2"));
    grid->addWidget(makeLabel(frame, QStringLiteral("Fornecedor")), row, 0);
    // Spans columns 1 and 2 only; column 3 is left for the supplier button, which buildButtons
    // adds later.
    grid->addWidget(controls.supplierCombo, row, 1, 1, 2);
    return frame;
}

// The heading with the product count, and the figures beside the frame.
QHBoxLayout* buildHeading(QDialog& window, ProductRegisterControls& controls)
{
    QLabel* title = makeLabel(&window, QStringLiteral("Coloque o mouse, sobre as celulas\ne receberá ajuda"));
    QLabel* countCaption = makeLabel(&window, QStringLiteral("Prod Cadastrado.:"));
    controls.countLabel = valueLabel(&window, QStringLiteral("LabelCount"));
    controls.countLabel->setMinimumWidth(40);
    for (QLabel* label : {countCaption, controls.countLabel})
        label->setStyleSheet(QStringLiteral("color: maroon"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(title);
    heading->addStretch(1);
    heading->addWidget(countCaption);
    heading->addWidget(controls.countLabel);
    return heading;
}

// Makes the figures and the photo area as children of the window, then arranges them in a grid
// without a parent; the caller must add that layout to another, which takes it over.
QGridLayout* buildFigures(QDialog& window, ProductRegisterControls& controls)
{
    controls.averageLabel = valueLabel(&window, QStringLiteral("LabelMedio"));
    controls.marginLabel = valueLabel(&window, QStringLiteral("LabelMargem"));
    // The margin starts with the text for a margin that cannot be computed, while the average and
    // the balance start blank.
    controls.marginLabel->setText(noMarginText());
    controls.balanceLabel = valueLabel(&window, QStringLiteral("LabelEstoque"));
    controls.photoArea = new PictureArea(true, &window);
    controls.photoArea->setObjectName(QStringLiteral("Imagem_Produto"));
    controls.photoArea->setFixedSize(183, 165);
    auto* figures = new QGridLayout;
    figures->addWidget(makeLabel(&window, QStringLiteral("C/Medio")), 0, 0);
    figures->addWidget(controls.averageLabel, 0, 1);
    figures->addWidget(makeLabel(&window, QStringLiteral("Margem")), 1, 0);
    figures->addWidget(controls.marginLabel, 1, 1);
    figures->addWidget(makeLabel(&window, QStringLiteral("Estoque ->")), 2, 0);
    figures->addWidget(controls.balanceLabel, 2, 1);
    figures->addWidget(controls.photoArea, 3, 0, 1, 2);
    // Row 4 is empty and takes the spare height, so the figures and the photo stay at the top.
    figures->setRowStretch(4, 1);
    return figures;
}

// The product grid, read a screenful at a time, and the supplier picker dropping down from the supplier box.
void buildGrids(QDialog& window, Dataset& suppliers, Connection& connection, ProductRegisterControls& controls)
{
    controls.productGrid = new ProductListView(&window);
    controls.productGrid->setObjectName(QStringLiteral("DBGrid1"));
    controls.productGrid->setToolTip(QStringLiteral("Tabela com todos os produtos cadastrados"));
    // This list reads through the connection and not from the product dataset behind the boxes;
    // nothing here keeps the two on the same product.
    controls.products = bindProductList(controls.productGrid, connection,
                                        {{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 110, {}},
                                         {QStringLiteral("NOME"), QStringLiteral("Nome"), 320, {}},
                                         {QStringLiteral("VALOR"), QStringLiteral("Valor"), 90, QStringLiteral("0.00")},
                                         {QStringLiteral("CLASSE"), QStringLiteral("Classe"), 80, {}}});

    controls.supplierPicker = new DatasetGridView;
    controls.supplierPicker->setObjectName(QStringLiteral("DBGrid2"));
    bindGrid(controls.supplierPicker, suppliers, {{QStringLiteral("NOME"), QStringLiteral("NOME"), 270, {}}});
    controls.supplierPicker->setMinimumSize(300, 220);
    // NOME is the sole column, 270 wide in a picker at least 300 wide; stretching it fills the
    // remainder.
    controls.supplierPicker->horizontalHeader()->setStretchLastSection(true);
    // The supplier combo is the anchor, so buildFrame must have set it before this runs.
    controls.supplierPopup = new AnchoredPopup(controls.supplierPicker, controls.supplierCombo, &window);
}

// The picture buttons and the speed buttons take no focus, so pressing one does not leave the box being typed in.
QHBoxLayout* buildButtons(QDialog& window, QGridLayout* frameGrid, const ProductRegisterActions& actions,
                          ProductRegisterControls& controls)
{
    const QList<ButtonRow> commands{
        {.objectName = QStringLiteral("SpeedButton1"),
         .caption = QStringLiteral("&Novo"),
         .onClick = actions.newCode,
         .takesFocus = false},
        {.objectName = QStringLiteral("SpeedButton6"),
         .caption = QStringLiteral("Novo numeração\n&Automatico"),
         .onClick = actions.newNumber,
         .takesFocus = false},
        {.objectName = QStringLiteral("BitBtn5"),
         .caption = QStringLiteral("Copiar/Colar Reg"),
         .onClick = actions.clone,
         .hint = lines({QStringLiteral("Esse comando é utilizado para clonar"),
                        QStringLiteral("os dados de outro registro"),
                        QStringLiteral("evitando a necessidade de redigita-lo")})},
        {.objectName = QStringLiteral("SpeedButton3"),
         .caption = QStringLiteral("&Excluir"),
         .onClick = actions.remove,
         .takesFocus = false},
        {.objectName = QStringLiteral("BitBtn1"),
         .caption = QStringLiteral("&Confirme"),
         .onClick = actions.confirm,
         .hint = QStringLiteral("Confirme a alteração, cadastro")},
        {.objectName = QStringLiteral("SpeedButton4"),
         .caption = QStringLiteral("&Loc p/Nome"),
         .onClick = actions.search,
         .takesFocus = false},
        {.objectName = QStringLiteral("SpeedButton7"),
         .caption = QStringLiteral("&Retornar"),
         .onClick = actions.close,
         .takesFocus = false},
    };
    // Makes a row with an icon and no caption, so the four move buttons differ only in name,
    // picture and step. The icons come from the window's style and so match its look.
    auto moveBy = [&window](const QString& objectName, QStyle::StandardPixmap picture,
                            const std::function<void()>& step) {
        return ButtonRow{.objectName = objectName,
                         .caption = {},
                         .onClick = step,
                         .icon = window.style()->standardIcon(picture),
                         .takesFocus = false};
    };
    const QList<ButtonRow> moves{
        moveBy(QStringLiteral("SpeedButton11"), QStyle::SP_MediaSkipBackward, actions.first),
        moveBy(QStringLiteral("SpeedButton10"), QStyle::SP_MediaSeekBackward, actions.prior),
        moveBy(QStringLiteral("SpeedButton2"), QStyle::SP_MediaSeekForward, actions.next),
        moveBy(QStringLiteral("SpeedButton8"), QStyle::SP_MediaSkipForward, actions.last),
    };
    const QList<ButtonRow> photo{
        {.objectName = QStringLiteral("BitBtn7"), .caption = QStringLiteral("Cad/Alt &Foto"), .onClick = actions.photo},
        {.objectName = QStringLiteral("SpeedButton5"),
         .caption = {},
         .onClick = actions.photoHelp,
         .icon = window.style()->standardIcon(QStyle::SP_MessageBoxQuestion),
         .takesFocus = false},
    };

    auto* row = new QHBoxLayout;
    // Kept in a variable, unlike the other rows of buttons, because two of them are looked up by
    // position: 2 gives BitBtn5 and 4 gives BitBtn1. The lookup counts on makeButtons returning
    // the buttons in table order.
    const QList<QPushButton*> actionButtons = makeButtons(&window, commands);
    for (QPushButton* button : actionButtons)
        row->addWidget(button);
    controls.cloneButton = actionButtons.at(cloneButton);
    // Cloning starts out disabled; the window has to enable it through controls.cloneButton.
    controls.cloneButton->setEnabled(false);
    controls.confirmButton = actionButtons.at(confirmButton);
    row->addSpacing(12);
    for (QPushButton* button : makeButtons(&window, moves))
        row->addWidget(button);

    QPushButton* pickSupplier = makeButton(&window,
                                           {.objectName = QStringLiteral("SpeedButton9"),
                                            .caption = {},
                                            .onClick = actions.pickSupplier,
                                            .icon = window.style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                            .takesFocus = false});
    // The last line of the frame's grid is the supplier's as long as nothing is added under it:
    // 12, with a rowCount of 13. Column 3 is the one the combo leaves free. The button was made on
    // the window, and adding it to this layout moves it into the frame.
    frameGrid->addWidget(pickSupplier, frameGrid->rowCount() - 1, 3, Qt::AlignLeft);
    auto* photoRow = new QHBoxLayout;
    for (QPushButton* button : makeButtons(&window, photo))
        photoRow->addWidget(button);
    photoRow->addStretch(1);
    row->addStretch(1);
    row->addLayout(photoRow);

    return row;
}

} // namespace

QString noMarginText() { return QStringLiteral("0.0%"); }

// Fills an existing window, which must not have a layout yet, since Qt refuses a second one. The
// returned struct holds plain pointers and owns nothing, so they are good only while the window
// and its widgets exist.
ProductRegisterControls buildProductRegister(QDialog& window, Dataset& product, Dataset& suppliers,
                                             Connection& connection, const ProductRegisterActions& actions)
{
    ProductRegisterControls controls;
    // The frame comes first: buildGrids needs controls.supplierCombo and buildButtons needs the
    // frame's finished grid.
    QGroupBox* frame = buildFrame(window, product, controls);
    auto* middle = new QHBoxLayout;
    middle->addWidget(frame, 1);
    middle->addLayout(buildFigures(window, controls));
    buildGrids(window, suppliers, connection, controls);

    auto* layout = new QVBoxLayout(&window);
    layout->addLayout(buildHeading(window, controls));
    layout->addLayout(middle);
    // The cast holds because buildFrame gives the frame a QGridLayout; a change of layout type
    // there must be made here too, as a static_cast does not check.
    layout->addLayout(buildButtons(window, static_cast<QGridLayout*>(frame->layout()), actions, controls));
    layout->addWidget(controls.productGrid, 1);
    window.resize(900, 700);
    return controls;
}

} // namespace zelmar
