#include "ui/WindowParts.h"

#include <QLabel>
#include <QPushButton>

namespace zelmar {

QPushButton* makeButton(QWidget* parent, const ButtonSpec& spec)
{
    auto* button = new QPushButton(spec.icon, spec.caption, parent);
    button->setObjectName(spec.objectName);
    if (!spec.hint.isEmpty())
        button->setToolTip(spec.hint);
    if (!spec.takesFocus)
        button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(spec.enter != ButtonEnter::Ignored);
    button->setDefault(spec.enter == ButtonEnter::Default);
    if (spec.onClick)
        QObject::connect(button, &QPushButton::clicked, parent, spec.onClick);
    return button;
}

QList<QPushButton*> makeButtons(QWidget* parent, const QList<ButtonSpec>& specs)
{
    QList<QPushButton*> buttons;
    for (const ButtonSpec& spec : specs)
        buttons << makeButton(parent, spec);
    return buttons;
}

QPushButton* namedButton(const QString& objectName, const QString& caption, QWidget* parent, const QString& hint)
{
    return makeButton(parent, {objectName, caption, {}, hint});
}

QLabel* makeHeading(QWidget* parent, const QString& text, const QString& objectName)
{
    QLabel* heading = makeLabel(parent, text, objectName);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    return heading;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QString& objectName)
{
    auto* label = new QLabel(text, parent);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

} // namespace zelmar
