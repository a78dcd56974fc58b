#include "ui/Window.h"

#include "ui/InputRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace zelmar {

namespace {
// What the title bar takes besides the caption: the window's icon, its buttons and margins.
constexpr int kTitleBarChrome = 140;

bool usable(const QWidget* widget, const QWidget* window)
{
    return widget && widget->isEnabled() && widget->isVisibleTo(window) && widget->focusPolicy() != Qt::NoFocus;
}

QWidget* firstTypingBox(QWidget* window)
{
    for (QWidget* widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        auto* box = qobject_cast<QLineEdit*>(widget);
        if (box && !box->isReadOnly() && usable(box, window))
            return box;
    }
    return nullptr;
}
} // namespace

Window::Window(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void Window::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
            break;
        pressEnter();
        event->accept();
        return;
    case Qt::Key_Escape:
        if (event->modifiers() != Qt::NoModifier)
            break;
        if (escapeButton_ && escapeButton_->isVisible() && escapeButton_->isEnabled())
            escapeButton_->click();
        else if (escapeCloses_)
            reject();
        event->accept();
        return;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

void Window::pressEnter()
{
    // A focused button that let Enter pass (a tool button, a check box, a push button of no default kind).
    if (pressFocusedButton(*this))
        return;
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons)
        if (button->isDefault() && button->isVisible() && button->isEnabled() && button->window() == this) {
            button->click();
            return;
        }
}

bool pressFocusedButton(const QWidget& window)
{
    auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (!focused || !window.isAncestorOf(focused))
        return false;
    if (focused->isEnabled())
        focused->click();
    return true;
}

void Window::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    fitCaption();
    placeFocus();
    if (!testAttribute(Qt::WA_Moved) && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        centreWindow(this, parentWidget());
}

void Window::fitCaption()
{
    // The caption in the title bar's bold face, and room for the frame's buttons.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int needed = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarChrome;
    if (width() >= needed)
        return;
    if (QLayout* windowLayout = layout()) {
        // A spacer, so that a fixed-size layout keeps the width too.
        windowLayout->addItem(new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
        windowLayout->activate();
    }
    if (width() < needed)
        resize(needed, height());
}

void Window::placeFocus()
{
    if (usable(initialFocus_, this)) {
        giveFocus(initialFocus_);
        return;
    }
    if (QWidget* chosen = focusWidget(); chosen && chosen != this) {
        giveFocus(chosen); // where the window put it itself, ready for typing over what it shows
        return;
    }
    if (QWidget* box = firstTypingBox(this))
        giveFocus(box);
}

void centreWindow(QWidget* window, QWidget* over)
{
    QRect area;
    if (over && over->window()->isVisible())
        area = over->window()->frameGeometry();
    else if (QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    // A window larger than the one it stands over stays on the screen, its caption and left side in sight.
    const QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect screenArea = screen->availableGeometry();
        frame.moveLeft(std::max(screenArea.left(), std::min(frame.left(), screenArea.right() + 1 - frame.width())));
        frame.moveTop(std::max(screenArea.top(), std::min(frame.top(), screenArea.bottom() + 1 - frame.height())));
    }
    window->move(frame.topLeft());
}

void takeKeyboardBack(QWidget* window)
{
    if (!window || !window->isVisible() || window->isActiveWindow())
        return;
    window->raise();
    window->activateWindow();
}

KeyboardBackAfter::KeyboardBackAfter(QWidget* parent) : window_(parent ? parent->window() : nullptr) {}

KeyboardBackAfter::~KeyboardBackAfter() { takeKeyboardBack(window_); }

} // namespace zelmar
