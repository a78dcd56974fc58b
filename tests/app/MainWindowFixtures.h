#pragma once

#include "app/Unit1.h"
#include "ShellFixtures.h"

#include <QMenuBar>
#include <QToolButton>

#include <memory>

namespace zelmar::test {

inline const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

inline QString passwordOf(const QString& name)
{
    static const QMap<QString, QString> passwords{
        {"TESSINA", "5273"}, {"OPER", "1"}, {"BAL", "2"}, {"PROD", "3"}, {"CHEFE", "4"}};
    return passwords.value(name);
}

// Operators with one right each, none, or only the master flag, beside the delivered one with everything.
inline void addStaff(TestApp& app)
{
    addOperator(app, "OPER", passwordOf("OPER"), std::nullopt);
    addOperator(app, "BAL", passwordOf("BAL"), 4);
    addOperator(app, "PROD", passwordOf("PROD"), 1);
    addOperator(app, "CHEFE", passwordOf("CHEFE"), 0, "S");
}

inline std::unique_ptr<TForm1> logIn(TestApp& app, const QString& name, const QLocale& regional = kBrazil)
{
    answerLogin(app, name, passwordOf(name));
    auto form = std::make_unique<TForm1>(app.context, regional);
    app.dialogs.clear();
    return form;
}

// Chooses a menu item or presses a picture button of the main window by its caption.
inline void choose(TForm1& form, const QString& caption)
{
    for (QAction* action : form.menuBar()->findChildren<QAction*>())
        if (action->text() == caption && !action->menu()) {
            runGuarded([action] { action->trigger(); });
            return;
        }
    for (QToolButton* button : form.findChildren<QToolButton*>())
        if (button->text() == caption) {
            click(button);
            return;
        }
    QFAIL(qPrintable("no command " + caption));
}

inline QString exitLines(TestApp& app, const QString& operatorName)
{
    return app.scalar("SELECT COUNT(*) FROM LOGS WHERE HISTORICO = 'Saiu do sistema nessa data e hora ' AND USUARIO = :U",
                      {{"U", operatorName}})
        .toString();
}

} // namespace zelmar::test
