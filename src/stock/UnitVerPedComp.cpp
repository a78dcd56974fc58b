/*
 * Lists purchase orders and hands the chosen number back to the caller of pickOrder(). The
 * constructor gets the dataset from ordersToPick() and binds it to the grid; a double click, the
 * button or a key that is no movement key calls accept(). Closing runs through done(), which
 * copies the current order's number into `pick_` before it closes the dataset. pickOrder() reads
 * that copy after the dialog has run, so it needs no open dataset.
 */
#include "stock/UnitVerPedComp.h"

#include "data/Dataset.h"
#include "data/PurchaseOrders.h"
#include "ui/AppContext.h"
#include "ui/DatasetGridView.h"
#include "ui/Dialogs.h"
#include "ui/WindowParts.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

namespace {
// Keys that must reach the grid instead of closing the window. Shift, Ctrl and Alt move nothing
// themselves, but pressing one sends its own key press: without them here, Shift+Tab would close
// the window at the Shift, before Backtab arrives. Left, Right, Enter and letters are not listed,
// so they take the order.
bool movesTheCursor(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt: return true;
    default: return false;
    }
}
} // namespace

// The base Window is built before `tabCompras_`, so `this` can already be handed to
// ordersToPick().
TFormVerPedComp::TFormVerPedComp(AppContext& context, QWidget* parent)
    : Window(parent), tabCompras_(ordersToPick(context.connection(), this))
{
    setObjectName(QStringLiteral("FormVerPedComp"));
    setWindowTitle(QStringLiteral(".: Ver pedidos pentendes (Compras) :."));

    ordersGrid_ = new DatasetGridView(this);
    ordersGrid_->setObjectName(QStringLiteral("DBGrid1"));
    bindGrid(ordersGrid_, *tabCompras_,
             {{QStringLiteral("CODIGO"), QStringLiteral("Pedido"), 80},
              {QStringLiteral("DATA"), QStringLiteral("Data"), 90},
              {QStringLiteral("OBS"), QStringLiteral("Observação"), 320}});
    ordersGrid_->installEventFilter(this);
    connect(ordersGrid_, &DatasetGridView::doubleClicked, this, [this] { accept(); });

    QPushButton* close = makeButton(
        this, {.objectName = QStringLiteral("BitBtn1"), .caption = QStringLiteral("Retornar"), .onClick = [this] {
                   accept();
               }});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ordersGrid_, 1);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(560, 360);
    setEscapeCloses(true);
    setInitialFocus(ordersGrid_);
}

bool TFormVerPedComp::eventFilter(QObject* watched, QEvent* event)
{
    // The operator moves to the order and presses any other key to take it.
    if (watched == ordersGrid_ && event->type() == QEvent::KeyPress
        && !movesTheCursor(static_cast<QKeyEvent*>(event)->key())) {
        accept();
        return true;
    }
    return Window::eventFilter(watched, event);
}

void TFormVerPedComp::done(int result)
{
    // A second call finds the dataset closed and leaves the pick as it is.
    if (tabCompras_->isOpen()) {
        // The number has to be read before close(), while there is still a current row. With no
        // rows `pick_` stays nullopt.
        if (!tabCompras_->isEmpty())
            pick_ = tabCompras_->integer(QStringLiteral("CODIGO"));
        tabCompras_->close();
    }
    Window::done(result);
}

std::optional<int> pickOrder(AppContext& context, QWidget* parent)
{
    // The picker lives on the stack, and pick() returns a copy that outlives it.
    TFormVerPedComp picker(context, parent);
    context.dialogs.exec(picker);
    return picker.pick();
}

} // namespace zelmar
