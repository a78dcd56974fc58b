/*
 * Builds the controls the exit reports share inside a window they are given, and runs the report
 * from them. The constructor lays out and wires the controls; run then takes the period, has the
 * caller's function build the layout on a separate connection and shows the preview. The form is a
 * plain object beside the window, which is the parent of the widgets.
 */
#include "reports/ExitReportForm.h"

#include "reports/PreparationProgress.h"
#include "reports/ReportBoxes.h"
#include "ui/DateEdit.h"
#include "ui/InputRules.h"
#include "ui/RadioGroup.h"
#include "ui/Window.h"
#include "ui/WindowParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar::reports {

// The button handlers keep a pointer to this form, so it must stay at the same address for as long
// as the window's buttons can be clicked.
ExitReportForm::ExitReportForm(Window& window, const ExitReportFormTexts& texts, const QStringList& choices,
                               const std::function<void()>& onPrint)
{
    first = new DateEdit(&window);
    first->setObjectName(QStringLiteral("MaskEdit1"));
    second = new DateEdit(&window);
    second->setObjectName(QStringLiteral("MaskEdit2"));
    for (DateEdit* date : {first, second})
        date->setToolTip(periodHint());
    selection = new QComboBox(&window);
    selection->setObjectName(QStringLiteral("ComboBox1"));
    selection->addItems(choices);
    selection->setCurrentIndex(0);
    valueBasis = makeValueBasis(texts.basis, 0, &window);
    valueBasis->setObjectName(texts.basisName);

    // makeProgressBox fills in progress, which PreparationProgress takes on the next line, so the
    // two calls cannot be swapped.
    QGroupBox* progressBox = makeProgressBox(&window, &progress);
    preparation = new PreparationProgress(&window, progress);

    // The handler looks up preparation when clicked, not now. The buttons come back in the order
    // print, return, and the indexes below depend on it.
    const QList<QPushButton*> buttons = makePrintAndReturnButtons(window, onPrint, QStringLiteral("&Retorna"),
                                                                  [this] { preparation->closeOrCancel(); });
    print = buttons.at(0);
    back = buttons.at(1);
    window.setInitialFocus(first);
    wirePeriodEnter(first, second, selection);
    moveOnEnter(selection, print);

    auto* period = new QHBoxLayout;
    period->addWidget(first);
    period->addWidget(makeLabel(&window, QStringLiteral("a ")));
    period->addWidget(second);
    period->addStretch();
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Periodo"), period);
    boxes->addRow(texts.selectionLabel, selection);

    auto* layout = new QVBoxLayout(&window);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(boxes);
    layout->addWidget(valueBasis);
    layout->addWidget(progressBox);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));
}

// One unreadable date is enough to give nullopt; a half-filled period is never returned.
std::optional<Period> ExitReportForm::period() const
{
    const auto from = first->date();
    const auto to = second->date();
    if (!from || !to)
        return std::nullopt;
    return Period{*from, *to};
}

QString ExitReportForm::choice() const { return selection->currentText(); }

ValueBasis ExitReportForm::basis() const { return valueBasisOf(valueBasis); }

bool ExitReportForm::run(Dialogs& dialogs, Connection& connection, QWidget* parent, const LayoutOfPeriod& build)
{
    // The dates are taken before the background read starts, because the building function must
    // not touch the controls. A missing date ends the run before runReport is reached.
    const auto dates = period();
    if (!dates)
        return false;
    const bool shown = runReport(
        dialogs, print, ReportOutput::Preview,
        [&]() -> std::optional<ReportLayout> {
            // The layout is built on the connection passed in as aside, not on the caller's, so
            // build must run its queries on the one it receives.
            std::optional<ReportLayout> layout = preparation->readAside<ReportLayout>(
                connection, [&](Connection& aside, const RowProgress&) -> std::optional<ReportLayout> {
                    return build(aside, *dates);
                });
            // With no layout the bar is not filled, and the empty result tells runReport there is
            // nothing to preview.
            if (layout)
                progress->setValue(progress->maximum());
            return layout;
        },
        parent);
    return shown;
}

} // namespace zelmar::reports
