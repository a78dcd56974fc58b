/*
 * Lets the operator choose a code range, the labels per line and the copies, and previews large
 * labels for them. Confirming passes the range to previewSheetLabels, whose callback builds the
 * rows from the choices on the window, sorts them and hands them to the layout. The rows exist
 * just for that run; the window keeps no table. Range codes pass through rangeCodeText both when a
 * box is left and when the run starts.
 */
#include "labels/UnitEtiqueta.h"

#include "core/LabelGeometry.h"
#include "labels/LabelLayouts.h"
#include "labels/LabelTable.h"
#include "labels/LabelWindowParts.h"
#include "labels/UnitAjuEti1.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/RadioGroup.h"
#include "ui/WindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormEtiqueta::TFormEtiqueta(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormEtiqueta"));
    setWindowTitle(QStringLiteral("Etiquetas Codigo de Barra"));

    const BoxTable boxes(this, nullptr, codeRangeBoxes(firstCodeBox_, lastCodeBox_));
    // Leaving a box rewrites its text, so "12" becomes "000012" while "12A" stays as typed. The
    // box pointer is copied into the handler, which outlives the loop.
    for (QLineEdit* box : boxes.boxes())
        onFocusOut(box, [box] { box->setText(rangeCodeText(box->text())); });

    perLineChoice_ = new RadioGroup(QStringLiteral("| Etiqueta por linha |"),
                                    {QStringLiteral("1 p/linha"), QStringLiteral("2 p/linha"),
                                     QStringLiteral("3 p/linha"), QStringLiteral("4 p/linha")},
                                    3, this);
    perLineChoice_->setObjectName(QStringLiteral("RadioGroup1"));
    // The step of 4 matches the four cells a row is filled with, so "12 de cada" is entry 3 and
    // gives three rows.
    copiesCombo_ = makeCopiesCombo(this, 4, 60);
    withoutPriceCheck_ = new QCheckBox(QStringLiteral("Não imprimir com o preça de venda "), this);
    withoutPriceCheck_->setObjectName(QStringLiteral("CheckBox1"));

    const QList<QPushButton*> buttons = makeSheetLabelButtons(
        *this, lastCodeBox_, [this] { confirmClicked(); }, [this] { adjustGeometryClicked(); });
    confirm_ = buttons.at(0);

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    form->addRow(makeLabel(this, QStringLiteral("Copias")), copiesCombo_);
    auto* model = new QGroupBox(QStringLiteral("Modelo da Etiqueta"), this);
    auto* modelLayout = new QVBoxLayout(model);
    modelLayout->addWidget(makeLabel(model, QStringLiteral("16,93 x 44,45 mm  pimaco 6089")));
    modelLayout->addWidget(makePicture(model, QStringLiteral("Image1"), code39Sample(QStringLiteral("1234567"))));

    auto* choices = new QHBoxLayout;
    choices->addWidget(perLineChoice_);
    choices->addWidget(model);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeHeading(this, QStringLiteral("Etiquetas Codigo de Barra")));
    layout->addLayout(form);
    layout->addLayout(choices);
    layout->addWidget(withoutPriceCheck_);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));

    // setText does not trigger the focus handlers, so the codes appear as they were read until a
    // box is left.
    showCodeRange(context_, firstCodeBox_, lastCodeBox_);
    setInitialFocus(firstCodeBox_);
}

void TFormEtiqueta::confirmClicked()
{
    // Normalising here again means the run does not depend on a box having lost the focus first.
    previewSheetLabels(
        context_, *this, confirm_, rangeCodeText(firstCodeBox_->text()), rangeCodeText(lastCodeBox_->text()),
        largeLabelGeometry(), [this](const std::vector<LabelProduct>& products, const std::vector<int>& geometry) {
            // The index counts from 0, so "3 p/linha" at index 2 gives 3. The value must be at
            // least 1, as labelRows steps through the products by it.
            const int perLine = perLineChoice_->itemIndex() + 1;
            // With "01 de cada" a row takes perLine consecutive products; with a higher entry it
            // fills four cells with one product, of which the layout uses the first perLine.
            std::vector<LabelRow> rows = labelRows(products, {copiesCombo_->currentIndex(), perLine, 4},
                                                   withoutPriceCheck_->isChecked() ? largeLabelPrice : noPrice);
            // Rows move whole, by their first cell; products inside a row keep their places. This
            // has to come before the rows are moved into the layout.
            sortByFirstCode(rows);
            return largeLabelLayout(std::move(rows), perLine, geometry);
        });
}

void TFormEtiqueta::adjustGeometryClicked()
{
    TFormAjuEti1 geometry(context_, this);
    context_.dialogs.exec(geometry);
}

} // namespace zelmar
