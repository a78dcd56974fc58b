#pragma once

class QString;
class QWidget;

namespace zelmar {

// Shows a short message just below a box, in a frame that never takes the focus (objectName "BoxNotice"):
// the operator reads it while typing on in the box. It goes after a while, when the box's window goes, or when
// the next notice for the same window replaces it.
void showBoxNotice(QWidget* box, const QString& text);

} // namespace zelmar
