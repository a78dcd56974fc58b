#include "ui/WindowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace zelmar {

void applyButtonSpec(QAbstractButton* button, const ButtonSpec& spec, QObject* handlerOwner)
{
    button->setObjectName(spec.objectName);
    button->setText(spec.caption);
    if (!spec.icon.isNull())
        button->setIcon(spec.icon);
    if (!spec.hint.isEmpty())
        button->setToolTip(spec.hint);
    if (!spec.takesFocus)
        button->setFocusPolicy(Qt::NoFocus);
    if (spec.onClick)
        QObject::connect(button, &QAbstractButton::clicked, handlerOwner, spec.onClick);
}

QPushButton* makeButton(QWidget* parent, const ButtonSpec& spec)
{
    auto* button = new QPushButton(parent);
    applyButtonSpec(button, spec, parent);
    // Never a default of Qt's own making: the window decides what Enter presses.
    button->setAutoDefault(false);
    button->setDefault(spec.enter == ButtonEnter::Default);
    return button;
}

QToolButton* makeToolButton(QWidget* parent, const ButtonSpec& spec)
{
    auto* button = new QToolButton(parent);
    applyButtonSpec(button, spec, parent);
    return button;
}

QList<QPushButton*> makeButtons(QWidget* parent, const QList<ButtonSpec>& specs)
{
    QList<QPushButton*> buttons;
    for (const ButtonSpec& spec : specs)
        buttons << makeButton(parent, spec);
    return buttons;
}

QHBoxLayout* makeButtonRow(const QList<QPushButton*>& buttons, RowAlignment alignment)
{
    auto* row = new QHBoxLayout;
    if (alignment == RowAlignment::Right || alignment == RowAlignment::Centre)
        row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    if (alignment == RowAlignment::Left || alignment == RowAlignment::Centre)
        row->addStretch();
    return row;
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
