/*
 * Wraps a content widget in a popup frame and works out where it goes each time open() is called,
 * from the anchor's place and size at that moment. However it is hidden, hideEvent() emits
 * closed().
 */
#include "ui/AnchoredPopup.h"

#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace zelmar {

AnchoredPopup::AnchoredPopup(QWidget* content, QWidget* anchor, QWidget* parent)
    : QFrame(parent, Qt::Popup), content_(content), anchor_(anchor)
{
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(content);
}

void AnchoredPopup::open()
{
    const QSize wanted(std::max(anchor_->width(), sizeHint().width()), sizeHint().height());
    QPoint at = anchor_->mapToGlobal(QPoint(0, anchor_->height()));
    if (const QScreen* screen = anchor_->screen()) {
        const QRect room = screen->availableGeometry();
        // With the anchor's top at 900, its height 24 and a popup of 200, the bottom would be
        // 1124; on a screen ending at 1079 the popup goes up to 900 - 200 = 700.
        if (at.y() + wanted.height() > room.bottom())
            at.setY(anchor_->mapToGlobal(QPoint(0, 0)).y() - wanted.height());
        // The inner max keeps the upper bound from falling below the lower one when the popup is
        // wider than the screen, a case std::clamp does not allow.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - wanted.width())));
        at.setY(std::max(at.y(), room.top()));
    }
    setGeometry(QRect(at, wanted));
    show();
    raise();
    activateWindow();
    content_->setFocus(Qt::PopupFocusReason);
}

void AnchoredPopup::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    emit closed();
}

} // namespace zelmar
