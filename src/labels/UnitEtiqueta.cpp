#include "labels/UnitEtiqueta.h"

#include "core/LabelGeometry.h"
#include "core/Settings.h"
#include "labels/LabelLayouts.h"
#include "labels/LabelTable.h"
#include "labels/LabelWindowParts.h"
#include "labels/UnitAjuEti1.h"
#include "reports/ReportRun.h"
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

    const QList<QPushButton*> buttons = makeButtons(
        this, {
                  {QStringLiteral("BitBtn2"), QStringLiteral("Confirmar"), [this] { BitBtn2Click(); }},
                  {QStringLiteral("BitBtn3"), QStringLiteral("Ajutar Etiqueta na folha"), [this] { BitBtn3Click(); }},
                  {QStringLiteral("BitBtn1"), QStringLiteral("Retornar"), [this] { reject(); }},
              });
    confirm_ = buttons.at(0);
    setEscapeButton(buttons.at(2));
    chainEnter({edit2_, confirm_});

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
    const bool previewed = reports::runReport(context_.dialogs, confirm_, reports::ReportOutput::Preview, [this] {
        std::optional<reports::ReportLayout> layout;
        const auto products = productsToLabel(context_, this, rangeCodeText(edit1_->text()), rangeCodeText(edit2_->text()));
        if (!products)
            return layout;
        const int perLine = radioGroup1_->itemIndex() + 1;
        std::vector<LabelRow> rows = labelRows(*products, {comboBox1_->currentIndex(), perLine, 4},
                                               checkBox1_->isChecked() ? largeLabelPrice : noPrice);
        sortByFirstCode(rows);
        layout = largeLabelLayout(std::move(rows), perLine,
                                  layoutGeometry(largeLabelGeometry(),
                                                 context_.settings.filePath(largeLabelGeometry().fileName)));
        return layout;
    }, this);
    if (previewed)
        accept();
}

void TFormEtiqueta::BitBtn3Click()
{
    TFormAjuEti1 geometry(context_, this);
    context_.dialogs.exec(geometry);
}

} // namespace zelmar
