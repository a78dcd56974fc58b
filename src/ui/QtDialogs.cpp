#include "ui/QtDialogs.h"

#include "ui/BoxNotice.h"
#include "ui/Window.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace zelmar {

namespace {
QString applicationTitle() { return QApplication::applicationDisplayName(); }

// A message box centred on its parent's window, or on the screen. Qt places a box by the size it has before
// it has laid out its text, which leaves it above the middle; this places it again once it has its size.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* parent)
        : QMessageBox(icon, title, text, buttons, parent)
    {}

protected:
    // The box settles its size as it is shown; it is fixed in size afterwards, so a resize is never the user's.
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        centreWindow(this, parentWidget());
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QMessageBox::resizeEvent(event);
        if (isVisible())
            centreWindow(this, parentWidget());
    }
};

QMessageBox::StandardButton showBox(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    const KeyboardBackAfter keyboardBack(parent);
    CentredMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}
} // namespace

void QtDialogs::message(QWidget* parent, const QString& text)
{
    showBox(QMessageBox::Information, parent, applicationTitle(), text);
}

void QtDialogs::error(QWidget* parent, const QString& text)
{
    showBox(QMessageBox::Critical, parent, applicationTitle(), text);
}

void QtDialogs::notice(QWidget* box, const QString& text) { showBoxNotice(box, text); }

bool QtDialogs::question(QWidget* parent, const QString& text, const QString& title)
{
    return showBox(QMessageBox::Question, parent, title.isEmpty() ? applicationTitle() : title, text,
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::input(QWidget* parent, const QString& title, const QString& prompt,
                                        const QString& defaultText)
{
    const KeyboardBackAfter keyboardBack(parent);
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDialogs::openFileName(QWidget* parent, const QString& caption, const QString& filter)
{
    const KeyboardBackAfter keyboardBack(parent);
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& startPath, QString* selectedFilter)
{
    const KeyboardBackAfter keyboardBack(parent);
    return QFileDialog::getSaveFileName(parent, caption, startPath, filter, selectedFilter);
}

void QtDialogs::beep() { QApplication::beep(); }

int QtDialogs::exec(QDialog& dialog)
{
    const KeyboardBackAfter keyboardBack(dialog.parentWidget());
    return dialog.exec();
}

} // namespace zelmar
