#pragma once

#include "ui/Dialogs.h"

namespace zelmar {

// The dialogs seam as the operator sees it: Qt's message boxes, input box and file dialogs.
class QtDialogs : public Dialogs {
public:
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
};

} // namespace zelmar
