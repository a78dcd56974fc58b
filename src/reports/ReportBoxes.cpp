/*
 * Makes the pieces that report windows have in common: a date box row, the framed progress bar and
 * the print and return buttons. Each function hands back what it made for the window to place, and
 * the date box and the bar are also reported through the caller's pointer.
 */
#include "reports/ReportBoxes.h"

#include "reports/ReportInputs.h"
#include "ui/DateEdit.h"
#include "ui/Window.h"
#include "ui/WindowParts.h"

#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar::reports {

BoxRow dateBoxRow(const QString& objectName, const QString& label, DateEdit*& member, const QString& hint)
{
    return {
        .objectName = objectName, .label = label, .hint = hint, .makeBox = dateBoxIn(member), .enterMovesOn = false};
}

QGroupBox* makeProgressBox(QWidget* parent, QProgressBar** bar)
{
    // The parents own the frame and the bar, so the caller's pointer is only a reference to use.
    auto* box = new QGroupBox(QStringLiteral("Progresso"), parent);
    *bar = new QProgressBar(box);
    (*bar)->setObjectName(QStringLiteral("ProgressBar1"));
    (*bar)->setRange(0, 100);
    (*bar)->setValue(0);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(*bar);
    return box;
}

QList<QPushButton*> makePrintAndReturnButtons(Window& window, const std::function<void()>& onPrint,
                                              const QString& returnCaption, std::function<void()> onReturn)
{
    // An empty `onReturn` means plain closing; the lambda refers to the window, which must outlive
    // the button's use.
    if (!onReturn)
        onReturn = [&window] { window.reject(); };
    const QList<QPushButton*> buttons = makeButtons(
        &window,
        {
            {QStringLiteral("BitBtn2"), QStringLiteral("&Imprimir"), onPrint, printButtonHint()},
            {QStringLiteral("BitBtn3"), returnCaption, onReturn, QStringLiteral("Retornar ao menu principal")},
        });
    // Index 1 is the return button, by its place in the list above.
    window.setEscapeButton(buttons.at(1));
    return buttons;
}

} // namespace zelmar::reports
