/*
 * Builds the inputs a list report asks for and carries one run from the print button to the
 * closing of the window. The constructor creates just the controls its parts request; the pointer
 * to an absent one stays null, and the getters then answer with a default. `run` takes the
 * caller's layout builder, passes its result through `runReport` and accepts the window once a
 * report was shown. A builder that reads through `readAside` has the return button switched on for
 * that time, and `PreparationProgress` turns its click into a cancel.
 */
#include "reports/ListReportForm.h"

#include "reports/ReportBoxes.h"
#include "reports/ReportInputs.h"
#include "ui/DateEdit.h"
#include "ui/InputRules.h"
#include "ui/RadioGroup.h"
#include "ui/Window.h"
#include "ui/WindowParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar::reports {

ListReportForm::ListReportForm(Window& window, Connection& connection, const ListReportParts& parts,
                               const std::function<void()>& onPrint)
    : window_(window), connection_(connection)
{
    // The return handler looks up `preparation_` at the click, so it can be wired here although
    // the object is created further down.
    const QList<QPushButton*> buttons = makePrintAndReturnButtons(window, onPrint, QStringLiteral("&Retornar"),
                                                                  [this] { preparation_->closeOrCancel(); });
    print = buttons.at(0);
    back = buttons.at(1);

    auto* layout = new QVBoxLayout(&window);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* boxes = new QFormLayout;
    layout->addLayout(boxes);
    QWidget* firstInput = nullptr;
    if (!parts.groupLabel.isEmpty()) {
        groups = new QComboBox(&window);
        groups->setObjectName(QStringLiteral("ComboBox1"));
        fillGroupCombo(groups, connection, QStringLiteral(" - "));
        boxes->addRow(parts.groupLabel, groups);
        firstInput = groups;
    }
    if (!parts.dateLabel.isEmpty()) {
        dateBox = new DateEdit(&window);
        dateBox->setObjectName(QStringLiteral("MaskEdit1"));
        dateBox->setDate(QDate::currentDate());
        boxes->addRow(parts.dateLabel, dateBox);
        output = makeOutputChoice(QStringLiteral("Opção"), &window);
        output->setObjectName(QStringLiteral("RadioGroup1"));
        layout->addWidget(output);
        // The group list keeps the first focus when both inputs exist.
        firstInput = firstInput ? firstInput : dateBox;
    }
    if (parts.filters) {
        filter = new RadioGroup(QStringLiteral("| Filtros |"), {QStringLiteral("Somente com saldos"), QStringLiteral("Todos")},
                                1, &window);
        filter->setObjectName(QStringLiteral("RadioGroup2"));
        layout->addWidget(filter);
    }
    if (parts.printOrder) {
        order = makePrintOrder(&window);
        order->setObjectName(QStringLiteral("RadioGroup3"));
        layout->addWidget(order);
    }
    if (parts.progress) {
        layout->addWidget(makeProgressBox(&window, &progress));
    }
    // Comes after the progress box, since `progress` is still null before it; a form without a bar
    // passes null on.
    preparation_ = new PreparationProgress(&window, progress);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
    if (firstInput)
        moveOnEnter(firstInput, print);
    window.setInitialFocus(firstInput ? firstInput : print);
}

QString ListReportForm::group() const { return groups ? selectedGroup(groups) : QStringLiteral("000000"); }

bool ListReportForm::byName() const { return order && ordersByName(order); }

bool ListReportForm::onlyWithBalance() const { return filter && filter->itemIndex() == 0; }

std::optional<QDate> ListReportForm::date() const { return dateBox ? dateBox->date() : std::nullopt; }

void ListReportForm::setReturnEnabled(bool enabled) { back->setEnabled(enabled); }

void ListReportForm::run(Dialogs& dialogs, const LayoutBuilder& build)
{
    // The return button too: the window closes itself once its report is out.
    struct OffWhileRunning {
        // The guard switches the button on again however the run ends, and the QPointer covers a
        // button destroyed in the meantime.
        QPointer<QPushButton> button;
        ~OffWhileRunning()
        {
            if (button)
                button->setEnabled(true);
        }
    } const returnOff{back};
    back->setEnabled(false);
    if (progress)
        progress->setValue(0);
    // Without an output choice the report is previewed. The bar is filled after `build` returns,
    // even when it gives no layout.
    const bool shown = runReport(dialogs, print, output ? chosenOutput(output) : ReportOutput::Preview, [&] {
        std::optional<ReportLayout> layout = build();
        if (progress)
            progress->setValue(progress->maximum());
        return layout;
    }, &window_);
    // A run that showed nothing leaves the window open with its inputs, ready for another try.
    if (shown)
        window_.accept();
}

} // namespace zelmar::reports
