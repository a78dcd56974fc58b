#include "ui/WindowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace zelmar {

void applyButtonRow(QAbstractButton* button, const ButtonRow& entry, QObject* handlerOwner)
{
    button->setObjectName(entry.objectName);
    button->setText(entry.caption);
    if (!entry.icon.isNull())
        button->setIcon(entry.icon);
    if (!entry.hint.isEmpty())
        button->setToolTip(entry.hint);
    if (!entry.takesFocus)
        button->setFocusPolicy(Qt::NoFocus);
    if (entry.onClick)
        QObject::connect(button, &QAbstractButton::clicked, handlerOwner, entry.onClick);
}

QPushButton* makeButton(QWidget* parent, const ButtonRow& entry)
{
    auto* button = new QPushButton(parent);
    applyButtonRow(button, entry, parent);
    // Never a default of Qt's own making: the window decides what Enter presses.
    button->setAutoDefault(false);
    button->setDefault(entry.enter == ButtonEnter::Default);
    return button;
}

QToolButton* makeToolButton(QWidget* parent, const ButtonRow& entry)
{
    auto* button = new QToolButton(parent);
    applyButtonRow(button, entry, parent);
    return button;
}

QList<QPushButton*> makeButtons(QWidget* parent, const QList<ButtonRow>& entries)
{
    QList<QPushButton*> buttons;
    for (const ButtonRow& entry : entries)
        buttons << makeButton(parent, entry);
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
