#pragma once

#include "support/OperatorRows.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QSettings>
#include <QStyle>
#include <QTest>

namespace zelmar::test {

inline void setInstallationSetting(TestApp& app, const QString& key, const QVariant& value)
{
    QSettings ini(app.settings.filePath(QStringLiteral("zelmar.ini")), QSettings::IniFormat);
    ini.setValue(key, value);
}

// Types an operator and a password into the login window and confirms.
inline void typeLogin(QWidget& login, const QString& name, const QString& password)
{
    auto* operators = box<QComboBox>(login, QStringLiteral("ComboBox1"));
    QVERIFY(operators);
    operators->clearEditText();
    QTest::keyClicks(operators, name);
    typeInto(login, QStringLiteral("Edit1"), password);
    click(login, QStringLiteral("BitBtn1"));
}

// Answers the next login or authorisation window with a name and password.
inline void answerLogin(TestApp& app, const QString& name, const QString& password)
{
    app.dialogs.onWindow([name, password](QDialog& window) { typeLogin(window, name, password); });
}

inline void answerAuthorisation(TestApp& app, const QString& name, const QString& password)
{
    app.dialogs.onWindow([name, password](QDialog& window) {
        typeInto(window, QStringLiteral("Edit1"), name);
        typeInto(window, QStringLiteral("Edit2"), password);
        click(window, QStringLiteral("BitBtn1"));
    });
}

// What a password box shows in place of each typed character.
inline QChar maskCharacter(const QLineEdit* edit)
{
    return QChar(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit));
}

inline int logLines(TestApp& app) { return app.scalar(QStringLiteral("SELECT COUNT(*) FROM LOGS")).toInt(); }

inline int windowsShown(TestApp& app, const QString& className)
{
    int count = 0;
    for (const auto& entry : app.dialogs.shown)
        count += entry.kind == ScriptedDialogs::Kind::Window && entry.text == className;
    return count;
}

} // namespace zelmar::test
