/*
 * Prints or previews thermal labels for a code range, with a typed number of copies of each
 * product. Both buttons run the same labels() function through runReport and differ in the output
 * chosen and in what follows: a successful print closes the window, a preview leaves it open.
 * labels() checks the quantity, then the range, and returns an empty optional once the operator
 * has been told what is wrong. An event filter on the quantity box controls its keys, and the
 * search buttons fill the range boxes.
 */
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

    QLabel* firstCodeLabel = nullptr;
    QLabel* lastCodeLabel = nullptr;
    QLabel* copiesLabel = nullptr;
    // The captions are kept as well as the boxes, because the form below is laid out by hand to
    // put a search button beside each code. All these pointers are set when the BoxTable is built,
    // so they are used after that point.
    QList<BoxRow> rows = codeRangeBoxes(firstCodeBox_, lastCodeBox_);
    rows[0].keepLabelIn = &firstCodeLabel;
    rows[1].keepLabelIn = &lastCodeLabel;
    rows.append({.objectName = QStringLiteral("Edit3"),
                 .label = QStringLiteral("Quatidade de Etiqueta de cada"),
                 .maxLength = 4,
                 .keepIn = &copiesBox_,
                 .keepLabelIn = &copiesLabel});
    const BoxTable boxes(this, nullptr, rows);
    copiesBox_->setText(QStringLiteral("1"));
    // The pattern also accepts an empty box, so labels() still has to check the number. Four
    // characters allow at most 9999.
    copiesBox_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), copiesBox_));
    // Makes the window see the box's keys before the box itself does.
    copiesBox_->installEventFilter(this);

    // Takes a member function pointer so that both buttons share one set of properties; the click
    // handler holds a copy of it.
    const auto searchButton = [this](const QString& name, void (TFormEtiqueta2::*handler)()) {
        return makeToolButton(this, {.objectName = name,
                                     .caption = QStringLiteral("..."),
                                     .onClick = [this, handler] { (this->*handler)(); },
                                     .hint = QStringLiteral("Procurar o produto pelo nome"),
                                     .takesFocus = false});
    };
    QToolButton* firstCodeSearch =
        searchButton(QStringLiteral("SpeedButton1"), &TFormEtiqueta2::firstCodeSearchClicked);
    QToolButton* lastCodeSearch = searchButton(QStringLiteral("SpeedButton2"), &TFormEtiqueta2::lastCodeSearchClicked);

    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {
                        {QStringLiteral("BitBtn2"), QStringLiteral("Confirmar"), [this] { printClicked(); },
                         QStringLiteral("Imprimir as etiquetas na impressora padrão")},
                        {QStringLiteral("BitBtn3"), QStringLiteral("Visualizar"), [this] { previewClicked(); },
                         QStringLiteral("Ver as etiquetas na tela, de onde podem ser gravadas em PDF")},
                        {QStringLiteral("BitBtn1"), QStringLiteral("Retornar"), [this] { reject(); }},
                    });
    // The positions follow the list above; changing its order would swap what the buttons do here.
    confirm_ = buttons.at(0);
    preview_ = buttons.at(1);
    setEscapeButton(buttons.at(2));
    chainEnter({copiesBox_, confirm_});

    auto* form = new QFormLayout;
    const auto withSearch = [this](QLineEdit* box, QToolButton* search) {
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        row->addWidget(search);
        return row;
    };
    form->addRow(firstCodeLabel, withSearch(firstCodeBox_, firstCodeSearch));
    form->addRow(lastCodeLabel, withSearch(lastCodeBox_, lastCodeSearch));
    form->addRow(copiesLabel, copiesBox_);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeHeading(this, QStringLiteral("Etiquetas Impressora ARGOX")));
    layout->addWidget(makeLabel(this, QStringLiteral("Comunicação Paralela [LPT1]")));
    layout->addLayout(form);
    layout->addWidget(makePicture(this, QStringLiteral("Image2"), ean13Sample()), 0, Qt::AlignHCenter);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));

    showCodeRange(context_, firstCodeBox_, lastCodeBox_);
    setInitialFocus(firstCodeBox_);
}

// Returning true swallows the key, so the box gets the 0 in its place. Everything else goes on to
// the base class filter.
bool TFormEtiqueta2::eventFilter(QObject* watched, QEvent* event)
{
    // The quantity takes digits; any other key typed, Backspace too, enters a 0.
    if (watched == copiesBox_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // The size is tested first because keys such as the arrows carry no text. Tab and Enter
        // give unprintable characters and Ctrl or Alt combinations are excluded, so moving on and
        // pasting still work.
        const bool character = text.size() == 1 && text[0].isPrint()
                               && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        // Backspace needs its own test, as its text is a control character and does not count as
        // printable.
        if (key->key() == Qt::Key_Backspace || (character && !text[0].isDigit())) {
            // insert replaces a selection: with "1" selected, typing "x" leaves "0", which
            // labels() then refuses. The length limit and validator still apply.
            copiesBox_->insert(QStringLiteral("0"));
            return true;
        }
    }
    return Window::eventFilter(watched, event);
}

void TFormEtiqueta2::pickCodeInto(QLineEdit* box)
{
    // Without a pick the box keeps its code, but it gets the focus either way.
    if (const std::optional<QString> picked = pickProduct(context_, this))
        box->setText(*picked);
    giveFocus(box); // the pick shown ready for typing over, as a range box is when Enter reaches it
}

void TFormEtiqueta2::firstCodeSearchClicked() { pickCodeInto(firstCodeBox_); }

void TFormEtiqueta2::lastCodeSearchClicked() { pickCodeInto(lastCodeBox_); }

// Called by runReport for both outputs. The quantity is checked before the database is read, so a
// bad number costs no query.
std::optional<reports::ReportLayout> TFormEtiqueta2::labels()
{
    std::optional<reports::ReportLayout> layout;
    // Empty text converts to 0 and so falls under the check below.
    const int copies = copiesBox_->text().toInt();
    if (copies < 1) {
        context_.dialogs.message(this, QStringLiteral("Informe a quantidade de etiquetas de cada produto: 1 ou mais."));
        giveFocus(copiesBox_);
        return layout;
    }
    const auto products =
        productsToLabel(context_, this, firstCodeBox_->text().trimmed(), lastCodeBox_->text().trimmed());
    // productsToLabel has already shown the reason, so no second message is given.
    if (!products)
        return layout;
    // The company name is read once the range has passed. Three products with 2 copies give 6
    // pages, in the order 1, 1, 2, 2, 3, 3.
    layout = thermalLabelLayout(*products, copies, readCompanyName(context_.connection()));
    return layout;
}

void TFormEtiqueta2::printClicked()
{
    // After a refusal or a failed run the window stays open with its entries, so the operator can
    // correct them and try again.
    if (reports::runReport(context_.dialogs, confirm_, reports::ReportOutput::Printer, [this] { return labels(); }, this))
        accept();
}

void TFormEtiqueta2::previewClicked()
{
    // The result is ignored on purpose: the window stays open, so the same labels can be printed
    // after they have been viewed.
    reports::runReport(context_.dialogs, preview_, reports::ReportOutput::Preview, [this] { return labels(); }, this);
}

} // namespace zelmar
