#pragma once

#include <Qt>

#include <functional>

class QLineEdit;
class QWidget;

namespace zelmar {

// How a box treats what the operator types.
struct InputRules {
    bool upperCase = false;  // letters become capitals as they are typed
    bool lowerCase = false;  // e-mail and web addresses
    bool dotToComma = false; // money and quantity boxes: a typed "." becomes ","
    bool password = false;   // shows "*"
};
void applyInputRules(QLineEdit* edit, const InputRules& rules);

// Gives `widget` the focus ready to be typed over, whatever the reason: a box with its text selected, a masked
// box (a date) with its cursor at the start. Every place that gives a window's widget the focus uses it: Qt
// itself selects the text only for Tab, and a box that kept its caret at the end would take the typing as an
// addition to what it shows.
void giveFocus(QWidget* widget, Qt::FocusReason reason = Qt::OtherFocusReason);

// Enter in `from` runs `action` (the key is swallowed); the usual one moves the focus on.
void onEnterKey(QWidget* from, std::function<void()> action);
void moveOnEnter(QWidget* from, QWidget* to);
// Runs `action` when `widget` loses the focus (the "box left" moment of the windows). An action that gives the
// focus back to the widget (a value refused) means the widget was not left: the rest of its leaving is skipped,
// so it keeps the selection giveFocus gave it and its blinking cursor.
void onFocusOut(QWidget* widget, std::function<void()> action);
void onFocusIn(QWidget* widget, std::function<void()> action);

} // namespace zelmar
