#pragma once

#include <QIcon>
#include <QList>
#include <QString>

#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QKeySequence;
class QLabel;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;

namespace zelmar {

// What Enter does for a button of a window (`Window` owns the keys): a focused button is always pressed.
enum class ButtonEnter {
    Presses, // only while it has the focus
    Default, // the window's default button: Enter presses it from any box that does not take Enter itself too
};

// One button of a window, as a row of its button table.
struct ButtonRow {
    QString objectName; // the component name
    QString caption = {};
    std::function<void()> onClick = {};
    QString hint = {};
    QIcon icon = {};
    bool takesFocus = true; // a picture button that takes no focus leaves the box being typed in alone
    ButtonEnter enter = ButtonEnter::Presses;
};

QPushButton* makeButton(QWidget* parent, const ButtonRow& entry);
QList<QPushButton*> makeButtons(QWidget* parent, const QList<ButtonRow>& entries);
// A picture or arrow button (toolbars, the calendar, the preview).
QToolButton* makeToolButton(QWidget* parent, const ButtonRow& entry);
// Gives a button of any kind, a window's own button class too, what its entry says. `handlerOwner` keeps the
// handler's connection alive no longer than itself.
void applyButtonRow(QAbstractButton* button, const ButtonRow& entry, QObject* handlerOwner);

// `keys` (an Alt combination) press `button` from anywhere in `window`, as an accelerator in its caption would,
// while the caption stays as it is. The button's hint and the window's hint name the keys, so the operator finds
// them where the mouse rests.
void addButtonShortcut(QWidget* window, QAbstractButton* button, const QKeySequence& keys);

// Where a row of buttons leaves its free space.
enum class RowAlignment { Fill, Left, Right, Centre };
QHBoxLayout* makeButtonRow(const QList<QPushButton*>& buttons, RowAlignment alignment = RowAlignment::Left);

// A bold line of text above a part of a window.
QLabel* makeHeading(QWidget* parent, const QString& text, const QString& objectName = QString());

// A plain label; its component name only where the window changes its text.
QLabel* makeLabel(QWidget* parent, const QString& text, const QString& objectName = QString());

} // namespace zelmar
