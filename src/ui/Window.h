#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

class QKeyEvent;
class QShowEvent;

namespace zelmar {

// The base of every window of the system. It owns the keys an operator works with:
// - Enter on a focused button presses it; Enter that a box leaves alone presses the window's default button
//   (a button made with ButtonEnter::Default) or is swallowed, so no hidden default button takes it;
// - Esc presses the window's cancel button, and without one leaves the window open with what was typed;
// - the focus starts on the widget the window names, or else on its first box that takes typing;
// - the window opens centred on its parent's window, or on the screen, and wide enough for its caption.
class Window : public QDialog {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    void setInitialFocus(QWidget* widget) { initialFocus_ = widget; }
    void setEscapeButton(QAbstractButton* button) { escapeButton_ = button; }
    // A window that holds no typed work (a search): Esc closes it as its frame would.
    void setEscapeCloses(bool closes) { escapeCloses_ = closes; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void pressEnter();
    void fitCaption(); // at least as wide as the title bar needs for the caption
    void placeFocus();

    QPointer<QWidget> initialFocus_;
    QPointer<QAbstractButton> escapeButton_;
    bool escapeCloses_ = false;
    bool shownOnce_ = false;
};

// Enter on a button of `window` that has the focus presses it (the main window's picture buttons too, which
// Qt leaves to Space); false when the focus is on no button of that window.
bool pressFocusedButton(const QWidget& window);

// Moves a top-level window so that it stands centred on `over`'s window, or on the screen without one.
void centreWindow(QWidget* window, QWidget* over);

// Makes a window that is still open the active one again once a window it opened has closed: not every window
// manager hands the keyboard back to it, and the operator could not type on until he clicked it. The dialogs
// seam does it after every modal window and box it shows.
void takeKeyboardBack(QWidget* window);

// Hands the keyboard back to `parent`'s window when it leaves scope: a dialogs seam's guard around a modal.
class KeyboardBackAfter {
public:
    explicit KeyboardBackAfter(QWidget* parent);
    ~KeyboardBackAfter();
    KeyboardBackAfter(const KeyboardBackAfter&) = delete;
    KeyboardBackAfter& operator=(const KeyboardBackAfter&) = delete;

private:
    QPointer<QWidget> window_;
};

} // namespace zelmar
