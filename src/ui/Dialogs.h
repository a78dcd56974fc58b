#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace zelmar {

// Every message box, question, input box, file dialog, beep and modal child window goes through here,
// so that tests can read what the operator would see and answer for them.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A modal information box with a fixed text (lines separated by '\n').
    virtual void message(QWidget* parent, const QString& text) = 0;
    // The default error box: an error no handler caught.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A message beside a box that does not take the focus: what the operator types next still reaches the box.
    // Dialogs without a place beside the box show it as a message.
    virtual void notice(QWidget* box, const QString& text);
    // Yes/No question with the question icon and No preselected; true only on Yes.
    virtual bool question(QWidget* parent, const QString& text, const QString& title = QString()) = 0;
    // The modal input box; nullopt when cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& title, const QString& prompt,
                                         const QString& defaultText) = 0;
    // File dialogs; an empty text when cancelled. `filter` uses Qt's "Name (*.ext);;..." form.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& filter) = 0;
    // `startPath` is the folder the dialog opens in and the file name it suggests (ui/SaveLocation.h).
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                 const QString& startPath, QString* selectedFilter = nullptr) = 0;
    virtual void beep() = 0;
    // Shows a window modally and returns its result code (QDialog::Accepted / Rejected or done()'s value).
    virtual int exec(QDialog& dialog) = 0;
    // Opens a file in the desktop's default application for its kind; false when none could be started.
    virtual bool openDocument(const QString& path);
};

} // namespace zelmar
