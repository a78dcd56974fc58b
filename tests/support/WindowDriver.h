#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <source_location>

class QAbstractItemView;

// Drives windows the way the operator does: controls found by their object names, clicks with the mouse,
// typing into a box that was given the focus, and keys sent to whatever widget has the focus.
// A control that is missing fails the test at the caller's line, naming the control.
namespace zelmar::test {

using Where = std::source_location;

void failMissingControl(const QWidget& window, const QString& name, const char* type, const Where& where);

// A control of the window by its object name; missing, the test fails and this gives nullptr.
template <class Control = QLineEdit>
Control* box(const QWidget& window, const QString& name, const Where& where = Where::current())
{
    auto* control = window.findChild<Control*>(name);
    if (!control)
        failMissingControl(window, name, Control::staticMetaObject.className(), where);
    return control;
}

inline QAbstractButton* button(const QWidget& window, const QString& name, const Where& where = Where::current())
{
    return box<QAbstractButton>(window, name, where);
}

// What a line box shows.
QString boxText(const QWidget& window, const QString& name, const Where& where = Where::current());

// Shows a window as the active one, so that the focus moves as the operator's keys and clicks move it.
bool showActive(QWidget& window);

void click(QAbstractButton* target);
void click(const QWidget& window, const QString& name, const Where& where = Where::current());

// Runs a handler the way the event loop would: a thrown error reaches the default error box instead of the caller.
void runGuarded(const std::function<void()>& handler);

// Runs a menu item of the window, found by its caption, the way a click on it would: errors go to the
// default error box.
void chooseMenuItem(const QWidget& window, const QString& caption, const Where& where = Where::current());

// Clicks the middle of a grid cell.
void clickCell(QAbstractItemView* grid, int row, int column = 0);

// Puts the focus in a box, empties it and types its new content.
void typeInto(QLineEdit* target, const QString& text);
void typeInto(const QWidget& window, const QString& name, const QString& text, const Where& where = Where::current());

// Keys for whatever widget has the focus; each typed character goes where the focus is at that moment.
void pressKeyOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const Where& where = Where::current());
void pressEnterOnFocus(const Where& where = Where::current());
void typeOnFocus(const QString& text, const Where& where = Where::current());

// The object name of the widget that has the focus, or an empty name when none has it.
QString focusedName();

// Types each text into the focused box and presses Enter after it ("" only presses Enter), as the operator
// fills a window box by box; gives the name of the widget that has the focus after each Enter.
QStringList typeEachWithEnter(const QStringList& texts, const Where& where = Where::current());

// Enter (or Shift+Tab, going back up a window whose grid keeps Tab for its cells) until `name` has the focus;
// false when it does not get it within `mostKeys` keys.
bool enterUntil(const QString& name, int mostKeys = 30);
bool backTabUntil(const QString& name, int mostKeys = 60);

} // namespace zelmar::test
