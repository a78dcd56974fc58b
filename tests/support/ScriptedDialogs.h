#pragma once

#include "ui/Dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace zelmar::test {

// The dialogs seam for tests: records what the operator would see and answers from a script.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Message, Error, Notice, Question, Input, OpenFile, SaveFile, Beep, Window, Document };
    struct Shown {
        Kind kind;
        QString text;  // message text, question, input prompt, file caption or window class name
        QString title = {}; // the box's title, where it has one
        QString path = {};  // where a save dialog opened: its folder and suggested file name
    };

    // Answers, taken in order; an unscripted question is answered No, an unscripted input is cancelled,
    // an unscripted file dialog is cancelled and an unscripted window is closed with Rejected.
    std::deque<bool> questionAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> fileAnswers;
    using WindowHandler = std::function<void(QDialog&)>;
    std::deque<WindowHandler> windowHandlers;
    bool documentsOpen = true; // what openDocument answers; no program is started

    void answerYes(int times = 1) { questionAnswers.insert(questionAnswers.end(), times, true); }
    void answerNo(int times = 1) { questionAnswers.insert(questionAnswers.end(), times, false); }
    void onWindow(WindowHandler handler) { windowHandlers.push_back(std::move(handler)); }

    std::vector<Shown> shown;
    QStringList texts(Kind kind) const;
    QStringList messages() const { return texts(Kind::Message); }
    QStringList errors() const { return texts(Kind::Error); }
    QStringList notices() const { return texts(Kind::Notice); }
    QStringList questions() const { return texts(Kind::Question); }
    int count(Kind kind) const { return int(texts(kind).size()); }
    void clear() { shown.clear(); }

    void message(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    void notice(QWidget* box, const QString& text) override;
    bool question(QWidget* parent, const QString& text, const QString& title) override;
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt,
                                 const QString& defaultText) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& filter, const QString& startPath,
                         QString* selectedFilter) override;
    void beep() override;
    int exec(QDialog& dialog) override;
    bool openDocument(const QString& path) override;
};

} // namespace zelmar::test
