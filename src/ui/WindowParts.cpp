#include "ui/WindowParts.h"

#include <QPushButton>

namespace zelmar {

QPushButton* namedButton(const QString& objectName, const QString& caption, QWidget* parent, const QString& hint)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

} // namespace zelmar
