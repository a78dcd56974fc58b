#include "ui/QtDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace zelmar {

namespace {
QString applicationTitle() { return QApplication::applicationDisplayName(); }
} // namespace

void QtDialogs::message(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, applicationTitle(), text);
}

void QtDialogs::error(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, applicationTitle(), text);
}

bool QtDialogs::question(QWidget* parent, const QString& text, const QString& title)
{
    return QMessageBox::question(parent, title.isEmpty() ? applicationTitle() : title, text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& title, const QString& prompt,
                                        const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDialogs::openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& startPath, QString* selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, startPath, filter, selectedFilter);
}

void QtDialogs::beep() { QApplication::beep(); }

int QtDialogs::exec(QDialog& dialog) { return dialog.exec(); }

} // namespace zelmar
