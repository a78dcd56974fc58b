/*
 * Stands in for the operator: each call is first recorded in `shown`, then answered from the front
 * of the matching queue, or with a refusal when that queue is empty. Because recording comes
 * first, unscripted dialogs can be checked too. Windows are really shown, but a scripted handler
 * drives them in place of a modal loop.
 */
#include "support/ScriptedDialogs.h"

#include "ui/Window.h"

#include <QCoreApplication>
#include <QDialog>

namespace zelmar::test {

QStringList ScriptedDialogs::texts(Kind kind) const
{
    QStringList result;
    for (const Shown& entry : shown)
        if (entry.kind == kind)
            result << entry.text;
    return result;
}

void ScriptedDialogs::message(QWidget*, const QString& text) { shown.push_back({Kind::Message, text}); }

void ScriptedDialogs::error(QWidget*, const QString& text) { shown.push_back({Kind::Error, text}); }

void ScriptedDialogs::notice(QWidget*, const QString& text) { shown.push_back({Kind::Notice, text}); }

bool ScriptedDialogs::question(QWidget*, const QString& text, const QString& title)
{
    shown.push_back({Kind::Question, text, title});
    if (questionAnswers.empty())
        return false;
    const bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::input(QWidget*, const QString& title, const QString& prompt, const QString&)
{
    shown.push_back({Kind::Input, prompt, title});
    if (inputAnswers.empty())
        return std::nullopt;
    const bool cancelled = !inputAnswers.front();
    // Copied before the pop, which destroys the queue's front element. An empty text is a valid
    // answer; only an empty optional means cancelled.
    const QString text = inputAnswers.front().value_or(QString());
    inputAnswers.pop_front();
    if (cancelled)
        return std::nullopt;
    return text;
}

QString ScriptedDialogs::openFileName(QWidget*, const QString& caption, const QString&)
{
    shown.push_back({Kind::OpenFile, caption});
    if (fileAnswers.empty())
        return QString();
    // Open and save dialogs draw from the same queue, so answers must be scripted in the order the
    // dialogs appear, whichever kind they are.
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

QString ScriptedDialogs::saveFileName(QWidget*, const QString& caption, const QString& filter, const QString& startPath,
                                      QString* selectedFilter)
{
    shown.push_back({Kind::SaveFile, caption, QString(), startPath});
    if (fileAnswers.empty())
        return QString();
    const QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    // Takes the first entry when the caller preselected none: "A (*.a);;B (*.b)" gives "A (*.a)".
    // A cancelled dialog leaves the caller's value alone.
    if (selectedFilter && selectedFilter->isEmpty())
        *selectedFilter = filter.section(QStringLiteral(";;"), 0, 0);
    return answer;
}

bool ScriptedDialogs::openDocument(const QString& path)
{
    shown.push_back({Kind::Document, path, QString(), path});
    return documentsOpen;
}

void ScriptedDialogs::beep() { shown.push_back({Kind::Beep, QString()}); }

int ScriptedDialogs::exec(QDialog& dialog)
{
    const KeyboardBackAfter keyboardBack(dialog.parentWidget()); // as the production seam does
    // Only the last part of the class name is kept, so zelmar::TFormCliente is recorded as
    // TFormCliente.
    shown.push_back(
        {Kind::Window, QString::fromLatin1(dialog.metaObject()->className()).section(QStringLiteral("::"), -1)});
    // Clears a result left from an earlier showing of the same dialog.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    QCoreApplication::processEvents();
    if (!windowHandlers.empty()) {
        // Taken off the queue before it runs, because a handler may open another window, and that
        // nested call must find the next handler at the front.
        WindowHandler handler = std::move(windowHandlers.front());
        windowHandlers.pop_front();
        handler(dialog);
    }
    // A handler that accepted the dialog has already hidden it, so its result stands; one left
    // open is rejected.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

} // namespace zelmar::test
