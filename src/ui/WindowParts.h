#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace zelmar {

// A push button carrying its component name, for the windows and their tests.
QPushButton* namedButton(const QString& objectName, const QString& caption, QWidget* parent,
                         const QString& hint = QString());

} // namespace zelmar
