/*
 * Turns operator actions into QTest events on real widgets. A control is looked up by object name
 * and then clicked or typed into, while the key functions ask QApplication for the focused widget.
 * A lookup that finds nothing records a failure at the caller's place and gives null, which the
 * click and typing steps skip. Focus exists only in an active window, so showActive comes before
 * the key functions.
 */
#include "support/WindowDriver.h"

#include "core/ZelmarError.h"
#include "ui/Application.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QTest>

namespace zelmar::test {

namespace {

QWidget* focusedWidget(const Where& where)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        QTest::qFail("no widget has the focus", where.file_name(), int(where.line()));
    return focused;
}

} // namespace

void failMissingControl(const QWidget& window, const QString& name, const char* type, const Where& where)
{
    const QString message = QStringLiteral("%1 has no %2 named %3")
                                .arg(QString::fromLatin1(window.metaObject()->className()), QString::fromLatin1(type), name);
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
}

QString boxText(const QWidget& window, const QString& name, const Where& where)
{
    const QLineEdit* target = box(window, name, where);
    return target ? target->text() : QString();
}

bool showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    // The window system activates a window asynchronously, so keys sent before this wait ends
    // could find no focused widget.
    return QTest::qWaitForWindowActive(&window);
}

void click(QAbstractButton* target)
{
    if (target)
        QTest::mouseClick(target, Qt::LeftButton);
}

void click(const QWidget& window, const QString& name, const Where& where) { click(button(window, name, where)); }

void runGuarded(const std::function<void()>& handler)
{
    // ZelmarError is caught first so that its own text is reported; exceptions of unrelated types
    // still reach the caller.
    try {
        handler();
    } catch (const ZelmarError& e) {
        if (auto* app = Application::instance())
            app->reportError(e.text());
    } catch (const std::exception& e) {
        if (auto* app = Application::instance())
            app->reportError(QString::fromUtf8(e.what()));
    }
}

void chooseMenuItem(const QWidget& window, const QString& caption, const Where& where)
{
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == caption) {
            runGuarded([action] { action->trigger(); });
            return;
        }
    QTest::qFail(qPrintable(QStringLiteral("no menu item ") + caption), where.file_name(), int(where.line()));
}

void clickCell(QAbstractItemView* grid, int row, int column)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // view around it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void typeInto(QLineEdit* target, const QString& text)
{
    if (!target)
        return;
    target->setFocus(Qt::MouseFocusReason);
    // clear() emits no textEdited, so only the keys typed next count as the operator's editing; an
    // empty text sends none.
    target->clear();
    QTest::keyClicks(target, text);
}

void typeInto(const QWidget& window, const QString& name, const QString& text, const Where& where)
{
    typeInto(box(window, name, where), text);
}

void pressKeyOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers, const Where& where)
{
    if (QWidget* focused = focusedWidget(where))
        QTest::keyClick(focused, key, modifiers);
}

void pressEnterOnFocus(const Where& where) { pressKeyOnFocus(Qt::Key_Return, Qt::NoModifier, where); }

void typeOnFocus(const QString& text, const Where& where)
{
    for (const QChar character : text) {
        // Asked again for each character, because a typed character may itself move the focus to
        // another box.
        QWidget* focused = focusedWidget(where);
        if (!focused)
            return;
        QTest::keyClicks(focused, QString(character));
    }
}

QString focusedName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

QStringList typeEachWithEnter(const QStringList& texts, const Where& where)
{
    QStringList focused;
    for (const QString& text : texts) {
        typeOnFocus(text, where);
        pressEnterOnFocus(where);
        focused << focusedName();
    }
    return focused;
}

bool enterUntil(const QString& name, int mostKeys)
{
    // The name is checked before each key, so a box that already has the focus gets no key at all.
    for (int key = 0; key < mostKeys && focusedName() != name; ++key)
        pressEnterOnFocus();
    return focusedName() == name;
}

bool backTabUntil(const QString& name, int mostKeys)
{
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier.
    for (int key = 0; key < mostKeys && focusedName() != name; ++key)
        pressKeyOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    return focusedName() == name;
}

} // namespace zelmar::test
