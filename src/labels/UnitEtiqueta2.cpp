#include "labels/UnitEtiqueta2.h"

#include "data/CompanyName.h"
#include "labels/LabelLayouts.h"
#include "labels/LabelWindowParts.h"
#include "registers/UnitLcProd.h"
#include "reports/ReportRun.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelmar {

TFormEtiqueta2::TFormEtiqueta2(AppContext& context, QWidget* parent) : Window(parent), context_(context)
{
    setObjectName(QStringLiteral("FormEtiqueta2"));
    setWindowTitle(QStringLiteral("Etiquetas Codigo de Barra / Impressora ARGOX"));

    QList<BoxRow> rows = codeRangeBoxes();
    rows.append({.objectName = QStringLiteral("Edit3"), .label = QStringLiteral("Quatidade de Etiqueta de cada"), .maxLength = 4});
    const BoxTable boxes(this, nullptr, rows);
    edit1_ = boxes.at(0);
    edit2_ = boxes.at(1);
    edit3_ = boxes.at(2);
    edit3_->setText(QStringLiteral("1"));
    edit3_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit3_));
    edit3_->installEventFilter(this);

    const auto searchButton = [this](const QString& name, void (TFormEtiqueta2::*handler)()) {
        return makeToolButton(this, {.objectName = name,
                                     .caption = QStringLiteral("..."),
                                     .onClick = [this, handler] { (this->*handler)(); },
                                     .hint = QStringLiteral("Procurar o produto pelo nome"),
                                     .takesFocus = false});
    };
    QToolButton* speedButton1 = searchButton(QStringLiteral("SpeedButton1"), &TFormEtiqueta2::SpeedButton1Click);
    QToolButton* speedButton2 = searchButton(QStringLiteral("SpeedButton2"), &TFormEtiqueta2::SpeedButton2Click);

    const QList<QPushButton*> buttons = makeButtons(
        this, {
                  {QStringLiteral("BitBtn2"), QStringLiteral("Confirmar"), [this] { BitBtn2Click(); },
                   QStringLiteral("Imprimir as etiquetas na impressora padrão")},
                  {QStringLiteral("BitBtn3"), QStringLiteral("Visualizar"), [this] { BitBtn3Click(); },
                   QStringLiteral("Ver as etiquetas na tela, de onde podem ser gravadas em PDF")},
                  {QStringLiteral("BitBtn1"), QStringLiteral("Retornar"), [this] { reject(); }},
              });
    confirm_ = buttons.at(0);
    preview_ = buttons.at(1);
    setEscapeButton(buttons.at(2));
    chainEnter({edit3_, confirm_});

    auto* form = new QFormLayout;
    const auto withSearch = [this](QLineEdit* box, QToolButton* search) {
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(search);
        return row;
    };
    form->addRow(boxes.labelAt(0), withSearch(edit1_, speedButton1));
    form->addRow(boxes.labelAt(1), withSearch(edit2_, speedButton2));
    form->addRow(boxes.labelAt(2), edit3_);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeHeading(this, QStringLiteral("Etiquetas Impressora ARGOX")));
    layout->addWidget(makeLabel(this, QStringLiteral("Comunicação Paralela [LPT1]")));
    layout->addLayout(form);
    layout->addWidget(makePicture(this, QStringLiteral("Image2"), ean13Sample()), 0, Qt::AlignHCenter);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));

    showCodeRange(context_, edit1_, edit2_);
    setInitialFocus(edit1_);
}

bool TFormEtiqueta2::eventFilter(QObject* watched, QEvent* event)
{
    // The quantity takes digits; any other key typed, Backspace too, enters a 0.
    if (watched == edit3_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool character = text.size() == 1 && text[0].isPrint()
                               && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (key->key() == Qt::Key_Backspace || (character && !text[0].isDigit())) {
            edit3_->insert(QStringLiteral("0"));
            return true;
        }
    }
    return Window::eventFilter(watched, event);
}

void TFormEtiqueta2::pickCodeInto(QLineEdit* box)
{
    const QString picked = pickProductCode(context_, this);
    if (!picked.isEmpty())
        box->setText(picked);
    giveFocus(box); // the pick shown ready for typing over, as a range box is when Enter reaches it
}

void TFormEtiqueta2::SpeedButton1Click()
{
    pickCodeInto(edit1_);
}

void TFormEtiqueta2::SpeedButton2Click()
{
    pickCodeInto(edit2_);
}

std::optional<reports::ReportLayout> TFormEtiqueta2::labels()
{
    std::optional<reports::ReportLayout> layout;
    const int copies = edit3_->text().toInt();
    if (copies < 1) {
        context_.dialogs.message(this, QStringLiteral("Informe a quantidade de etiquetas de cada produto: 1 ou mais."));
        giveFocus(edit3_);
        return layout;
    }
    const auto products = productsToLabel(context_, this, edit1_->text().trimmed(), edit2_->text().trimmed());
    if (!products)
        return layout;
    layout = thermalLabelLayout(*products, copies, readCompanyName(context_.connection()));
    return layout;
}

void TFormEtiqueta2::BitBtn2Click()
{
    if (reports::runReport(context_.dialogs, confirm_, reports::ReportOutput::Printer, [this] { return labels(); }, this))
        accept();
}

void TFormEtiqueta2::BitBtn3Click()
{
    reports::runReport(context_.dialogs, preview_, reports::ReportOutput::Preview, [this] { return labels(); }, this);
}

} // namespace zelmar
