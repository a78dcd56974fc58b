#include "app/KeyHook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zelmar {

KeyHook::KeyHook(std::function<void(int key)> onKeyDown, QObject* parent)
    : QObject(parent), onKeyDown_(std::move(onKeyDown))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyHook::travelsOnTo(const QEvent* event, const QWidget* widget) const
{
    // A key-down its receiver ignores goes on, as the same event, to the receiver's parent, up to the window.
    // A later key-down may be made at the same address, so only that next step is the same key.
    return event == delivered_ && reached_ && !reached_->isWindow() && reached_->parentWidget() == widget;
}

bool KeyHook::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return false;
    if (event->type() == QEvent::KeyRelease) {
        // A key-up: the key-down before it has gone as far as it goes.
        delivered_ = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const bool travelling = travelsOnTo(event, widget);
    delivered_ = event;
    reached_ = widget;
    if (travelling || static_cast<QKeyEvent*>(event)->isAutoRepeat())
        return false;
    onKeyDown_(static_cast<QKeyEvent*>(event)->key());
    // The keys of a window opened meanwhile passed through here too.
    delivered_ = event;
    reached_ = widget;
    return false;
}

} // namespace zelmar
