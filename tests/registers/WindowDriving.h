#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace zelmar::test {

// Shows a window as the active one, so that the focus moves as the operator's keys and clicks move it.
inline bool showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Puts the focus in a box and types its new content, as the operator does.
inline void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    box->clear();
    QTest::keyClicks(box, text);
}

inline QLineEdit* box(QWidget& window, const char* name) { return window.findChild<QLineEdit*>(QLatin1String(name)); }

} // namespace zelmar::test
