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

    const BoxTable boxes(this, nullptr, codeRangeBoxes());
    edit1_ = boxes.at(0);
    edit2_ = boxes.at(1);
    for (QLineEdit* box : boxes.boxes())
        onFocusOut(box, [box] { box->setText(rangeCodeText(box->text())); });

    radioGroup1_ = new RadioGroup(QStringLiteral("| Etiqueta por linha |"),
                                  {QStringLiteral("1 p/linha"), QStringLiteral("2 p/linha"), QStringLiteral("3 p/linha"),
                                   QStringLiteral("4 p/linha")},
                                  3, this);
    radioGroup1_->setObjectName(QStringLiteral("RadioGroup1"));
    comboBox1_ = makeCopiesCombo(this, 4, 60);
    checkBox1_ = new QCheckBox(QStringLiteral("Não imprimir com o preça de venda "), this);
    checkBox1_->setObjectName(QStringLiteral("CheckBox1"));

    const QList<QPushButton*> buttons =
        makeSheetLabelButtons(*this, edit2_, [this] { BitBtn2Click(); }, [this] { BitBtn3Click(); });
    confirm_ = buttons.at(0);

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    form->addRow(makeLabel(this, QStringLiteral("Copias")), comboBox1_);
    auto* model = new QGroupBox(QStringLiteral("Modelo da Etiqueta"), this);
    auto* modelLayout = new QVBoxLayout(model);
    modelLayout->addWidget(makeLabel(model, QStringLiteral("16,93 x 44,45 mm  pimaco 6089")));
    modelLayout->addWidget(makePicture(model, QStringLiteral("Image1"), code39Sample(QStringLiteral("1234567"))));

    auto* choices = new QHBoxLayout;
    choices->addWidget(radioGroup1_);
    choices->addWidget(model);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeHeading(this, QStringLiteral("Etiquetas Codigo de Barra")));
    layout->addLayout(form);
    layout->addLayout(choices);
    layout->addWidget(checkBox1_);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));

    showCodeRange(context_, edit1_, edit2_);
    setInitialFocus(edit1_);
}

void TFormEtiqueta::BitBtn2Click()
{
    previewSheetLabels(context_, *this, confirm_, rangeCodeText(edit1_->text()), rangeCodeText(edit2_->text()),
                       largeLabelGeometry(),
                       [this](const std::vector<LabelProduct>& products, const std::vector<int>& geometry) {
                           const int perLine = radioGroup1_->itemIndex() + 1;
                           std::vector<LabelRow> rows = labelRows(products, {comboBox1_->currentIndex(), perLine, 4},
                                                                  checkBox1_->isChecked() ? largeLabelPrice : noPrice);
                           sortByFirstCode(rows);
                           return largeLabelLayout(std::move(rows), perLine, geometry);
                       });
}

void TFormEtiqueta::BitBtn3Click()
{
    TFormAjuEti1 geometry(context_, this);
    context_.dialogs.exec(geometry);
}

} // namespace zelmar
