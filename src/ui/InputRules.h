#pragma once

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

// Enter in `from` runs `action` (the key is swallowed); the usual one moves the focus on.
void onEnterKey(QWidget* from, std::function<void()> action);
void moveOnEnter(QWidget* from, QWidget* to);
// Runs `action` when `widget` loses the focus (the "box left" moment of the windows).
void onFocusOut(QWidget* widget, std::function<void()> action);
void onFocusIn(QWidget* widget, std::function<void()> action);

} // namespace zelmar
