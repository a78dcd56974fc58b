/*
 * Shows the rows of the caller's dataset in a grid and lets the operator leave with one of them
 * current. The window gives back no value of its own: `kits` is shared with the caller, who finds
 * the choice as the dataset's current record. The button, a double click and a typed character all
 * end in accept(), the last by way of the event filter set on the grid.
 */
#include "stock/UnitVerKits.h"

#include "ui/DatasetGridView.h"
#include "ui/WindowParts.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

TFormVerKits::TFormVerKits(Dataset& kits, QWidget* parent) : Window(parent)
{
    setObjectName(QStringLiteral("FormVerKits"));
    setWindowTitle(QStringLiteral(".: Ver Kits / Composições:."));

    kitsGrid_ = new DatasetGridView(this);
    kitsGrid_->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(kitsGrid_, kits,
             {{QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 90},
              {QStringLiteral("NOME"), QStringLiteral("Nome"), 250},
              {QStringLiteral("VALOT"), QStringLiteral("Valor"), 90, QStringLiteral("0.00")}});
    // The filter sees the grid's key presses before the grid does, which is what lets a character
    // close the window.
    kitsGrid_->installEventFilter(this);
    connect(kitsGrid_, &DatasetGridView::doubleClicked, this, [this] { accept(); });

    QPushButton* back = makeButton(
        this, {.objectName = QStringLiteral("BitBtn1"), .caption = QStringLiteral("Retorna"), .onClick = [this] {
                   accept();
               }});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kitsGrid_, 1);
    layout->addWidget(back, 0, Qt::AlignRight);
    // Nothing is typed here: Esc leaves as "Retorna" does.
    setEscapeCloses(true);
    setInitialFocus(kitsGrid_);
    resize(480, 360);
}

// Arrow keys carry no text, and Enter, Tab or Ctrl+C carry a control character, so they fail the
// isPrint() test and go on to the grid. Letters, digits and the space bar pass it and close the
// window. Returning true keeps the character from the grid.
bool TFormVerKits::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == kitsGrid_ && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint()) {
            accept();
            return true;
        }
    }
    return Window::eventFilter(watched, event);
}

} // namespace zelmar
