#pragma once

#include "registers/UnitProd.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"

#include <QLabel>
#include <QTest>

#include <memory>

namespace zelmar::test {

// The product register and the ways the operator works it.
struct ProductRegisterForm {
    explicit ProductRegisterForm(TestApp& app) : window(std::make_unique<TFormProd>(app.context)) {}
    std::unique_ptr<TFormProd> window;

    QLineEdit* edit(const QString& name) const { return box(*window, name); }
    QLineEdit* code() const { return edit("Edit1"); }
    QAbstractButton* button(const QString& name) const { return zelmar::test::button(*window, name); }
    QString label(const QString& name) const { return box<QLabel>(*window, name)->text(); }
    void click(const QString& name) const { zelmar::test::click(*window, name); }
    // Types a code and presses Enter, which leaves the code box for the reference box.
    void enterCode(const QString& text) const
    {
        typeInto(code(), text);
        pressEnterOnFocus();
    }
    // Replaces a box's text as the operator does: select it all, delete it, type, press Enter.
    void type(const QString& name, const QString& text) const
    {
        edit(name)->setFocus(Qt::MouseFocusReason);
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        pressKeyOnFocus(Qt::Key_Delete);
        typeOnFocus(text);
        pressEnterOnFocus();
    }
};

// Each question or input box of a kind as its title, ": " and its text.
inline QStringList titled(TestApp& app, ScriptedDialogs::Kind kind)
{
    QStringList boxes;
    for (const ScriptedDialogs::Shown& entry : app.dialogs.shown)
        if (entry.kind == kind)
            boxes << entry.title + ": " + entry.text;
    return boxes;
}

inline int windowsShown(TestApp& app, const QString& className)
{
    return int(app.dialogs.texts(ScriptedDialogs::Kind::Window).count(className));
}

} // namespace zelmar::test
