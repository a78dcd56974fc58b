/*
 * Turns rows of a button table into Qt buttons, and builds the shortcuts, rows and labels that go
 * with them. `makeButton` and `makeToolButton` create the widget and leave its texts, focus rule
 * and click handler to `applyButtonRow`; `makeButtonRow` then lays finished push buttons out.
 * `addButtonShortcut` reads the caption and hint a button already has, so it has to come after
 * they are set.
 */
#include "ui/WindowParts.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

namespace zelmar {

void applyButtonRow(QAbstractButton* button, const ButtonRow& entry, QObject* handlerOwner)
{
    button->setObjectName(entry.objectName);
    button->setText(entry.caption);
    // An icon, hint or focus rule is touched only where the entry asks for it, so a button class
    // that sets its own keeps them.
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
    // The parent is also the handler's context: connect refuses a null one, so an entry with
    // `onClick` needs a parent.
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

void addButtonShortcut(QWidget* window, QAbstractButton* button, const QKeySequence& keys)
{
    auto* shortcut = new QShortcut(keys, window);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (!button->isVisible() || !button->isEnabled())
            return;
        // As an accelerator in the caption does: the focus goes to the button (the box typed in is left), then
        // the button is pressed.
        if (button->focusPolicy() != Qt::NoFocus)
            button->setFocus(Qt::ShortcutFocusReason);
        // Asked again because moving the focus can run the left box's handlers, and these may hide
        // or disable the button.
        if (button->isVisible() && button->isEnabled())
            button->click();
    });
    const QString keyText = keys.toString(QKeySequence::NativeText);
    const QString caption = button->text().remove(u'&');
    // Taken before the hint grows below: a captionless button with the hint "Gravar" and Alt+G
    // gets the hint "Gravar (Alt+G)", while the window's line reads "Alt+G: Gravar".
    const QString named = caption.isEmpty() ? button->toolTip() : caption;
    button->setToolTip(button->toolTip().isEmpty() ? keyText : button->toolTip() + QStringLiteral(" (") + keyText + u')');
    const QString line = keyText + QStringLiteral(": ") + named;
    window->setToolTip(window->toolTip().isEmpty() ? QStringLiteral("Atalhos do teclado:\n") + line
                                                   : window->toolTip() + u'\n' + line);
}

QHBoxLayout* makeButtonRow(const QList<QPushButton*>& buttons, RowAlignment alignment)
{
    auto* row = new QHBoxLayout;
    // Centre passes both tests and gets a stretch at each end; Fill passes neither.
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
