#pragma once

#include <QString>

class QPainter;

namespace zelmar::reports {

// EAN-13, drawn as bars.

// The 95 modules ("1" bar, "0" space) of the EAN-13 symbol of a 13-digit text; the check digit is taken as
// given. Throws ZelmarError when characters 2 to 13 are missing or not digits.
QString ean13Modules(const QString& digits);
// Draws those modules as bars 1 pixel wide from x = 10, y = 0 to 85, without clearing the background.
void DrawEan13(const QString& digits, QPainter& painter);

} // namespace zelmar::reports
