/*
 * Lets the operator choose a code range and a number of copies, and previews simple labels for
 * them. Confirming goes through previewSheetLabels, which calls back with the checked products and
 * the sheet geometry; the callback fills the table model, and the layout is then made from that
 * same model. Grid and preview therefore show the same rows. The constructor has to build the
 * range boxes before anything that uses their pointers.
 */
#include "labels/UnitEtiqsimples.h"

#include "core/LabelGeometry.h"
#include "labels/LabelLayouts.h"
#include "labels/LabelWindowParts.h"
#include "labels/UnitAjuEti2.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/WindowParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace zelmar {

namespace {

// Gives 11 columns: INDEX, then Cod1, Nom1 up to Cod5, Nom5. The price in the cells gets no
// column.
QList<RowColumn<LabelRow>> labelTableColumns()
{
    QList<RowColumn<LabelRow>> columns{{QStringLiteral("INDEX"), [](const LabelRow& row) { return QVariant(row.index); }}};
    for (std::size_t c = 0; c < 5; ++c) {
        // The cell number is captured by value because the functions are called long after the
        // loop has ended.
        columns.append({QStringLiteral("Cod%1").arg(c + 1), [c](const LabelRow& row) { return QVariant(row.cells[c].code); }});
        columns.append({QStringLiteral("Nom%1").arg(c + 1), [c](const LabelRow& row) { return QVariant(row.cells[c].name); }});
    }
    return columns;
}

} // namespace

TFormEtiqsimples::TFormEtiqsimples(AppContext& context, QWidget* parent)
    : Window(parent), context_(context), table_(new RowTableModel<LabelRow>(labelTableColumns(), this))
{
    setObjectName(QStringLiteral("FormEtiqsimples"));
    setWindowTitle(QStringLiteral(".: Etiquetas Simples"));

    const BoxTable boxes(this, nullptr, codeRangeBoxes(firstCodeBox_, lastCodeBox_));
    // The step of 5 matches the five cells a row fills below, so "15 de cada" is entry 3 and makes
    // three full rows.
    copiesCombo_ = makeCopiesCombo(this, 5, 65);

    labelGrid_ = new QTableView(this);
    labelGrid_->setObjectName(QStringLiteral("DBGrid1"));
    labelGrid_->setModel(table_);
    labelGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    labelGrid_->setFocusPolicy(Qt::NoFocus);
    labelGrid_->verticalHeader()->hide();
    labelGrid_->setMinimumSize(640, 160);

    // lastCodeBox_ is set by the BoxTable above, so this call cannot move ahead of it.
    const QList<QPushButton*> buttons = makeSheetLabelButtons(
        *this, lastCodeBox_, [this] { confirmClicked(); }, [this] { adjustGeometryClicked(); });
    confirm_ = buttons.at(0);

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    form->addRow(makeLabel(this, QStringLiteral("Copias")), copiesCombo_);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeHeading(this, QStringLiteral("Etiquetas Simples")));
    layout->addLayout(form);
    layout->addWidget(makePicture(this, QStringLiteral("Image1"), code39Sample(QStringLiteral("1234567"))));
    layout->addWidget(labelGrid_);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));

    showCodeRange(context_, firstCodeBox_, lastCodeBox_);
    setInitialFocus(firstCodeBox_);
}

void TFormEtiqsimples::confirmClicked()
{
    // The codes are trimmed but not padded with zeros, unlike in the large label window.
    previewSheetLabels(context_, *this, confirm_, firstCodeBox_->text().trimmed(), lastCodeBox_->text().trimmed(),
                       simpleLabelGeometry(),
                       [this](const std::vector<LabelProduct>& products, const std::vector<int>& geometry) {
                           // With "01 de cada", 7 products make two rows: 1-5, then 6, 7, 7, 7, 7.
                           // The rows replace those of the previous run.
                           table_->setRows(labelRows(products, {copiesCombo_->currentIndex(), 5, 5}, simpleLabelPrice));
                           return simpleLabelLayout(table_->rows(), geometry);
                       });
}

void TFormEtiqsimples::adjustGeometryClicked()
{
    // The dialog lives on the stack, which suits a modal run: it is gone when exec returns.
    TFormAjuEti2 geometry(context_, this);
    context_.dialogs.exec(geometry);
}

} // namespace zelmar
