#include "ui/InputRules.h"

#include "core/StorableText.h"
#include "ui/Application.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace zelmar {

namespace {

class EventHook : public QObject {
public:
    using Test = std::function<bool(QEvent*)>;
    // What becomes of the event once the action ran.
    enum class After { PassOn, Swallow, SwallowWhenRefocused };
    EventHook(QObject* parent, Test test, std::function<void()> action, After after)
        : QObject(parent), watchedType_(parent->metaObject()), test_(std::move(test)), action_(std::move(action)),
          after_(after)
    {
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While a widget is being destroyed it still gets events (the focus leaving it), but it is no longer
        // the widget the action was written for: its type has fallen back to QWidget.
        if (watched->metaObject() != watchedType_ || !test_(event))
            return false;
        action_();
        switch (after_) {
        case After::PassOn: return false;
        case After::Swallow: return true;
        case After::SwallowWhenRefocused: {
            // The widget is its window's focus widget again: it was given the focus back while being left.
            auto* widget = static_cast<QWidget*>(watched);
            return widget->window()->focusWidget() == widget;
        }
        }
        return false;
    }

private:
    const QMetaObject* watchedType_;
    Test test_;
    std::function<void()> action_;
    After after_;
};

bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Rewrites the text as it is typed or pasted, before the box shows it: composed, in the box's case, and
// without what the database could not store (the operator is told, naming the box).
class RewritingValidator : public QValidator {
public:
    RewritingValidator(const InputRules& rules, QLineEdit* edit) : QValidator(edit), rules_(rules), edit_(edit) {}
    State validate(QString& input, int& position) const override
    {
        QString head = rewritten(input.left(position));
        input = rewritten(input);
        // A password is kept as its hash: any character is fine.
        if (const auto refused = rules_.password ? std::nullopt : firstUnstorableCharacter(input)) {
            tellRefused(*refused);
            head = withoutUnstorable(head);
            input = withoutUnstorable(input);
        }
        position = int(std::min(head.size(), input.size()));
        return Acceptable;
    }

private:
    QString rewritten(const QString& text) const
    {
        QString result = composedText(text);
        if (rules_.upperCase)
            result = storableUpper(result);
        if (rules_.lowerCase)
            result = storableLower(result);
        if (rules_.dotToComma)
            result.replace(QLatin1Char('.'), QLatin1Char(','));
        return result;
    }

    // Said once the key or paste is handled, not from inside the box's own editing, and beside the box: a
    // message box would take the focus, and the keys typed after the refused one would reach it, not the box.
    void tellRefused(char32_t character) const
    {
        if (noticePending_)
            return;
        noticePending_ = true;
        const QString name = edit_->accessibleName().isEmpty() ? edit_->objectName() : edit_->accessibleName();
        const QString text = QStringLiteral("O campo \"%1\" não aceita o caractere %2: o banco de dados não pode "
                                            "guardá-lo. Ele foi deixado de fora; o resto do texto foi mantido.")
                                 .arg(name, describeCharacter(character));
        QMetaObject::invokeMethod(const_cast<RewritingValidator*>(this), [this, text] {
            noticePending_ = false;
            if (auto* app = Application::instance())
                app->tellNotice(edit_, text);
        }, Qt::QueuedConnection);
    }

    InputRules rules_;
    QLineEdit* edit_;
    mutable bool noticePending_ = false;
};

} // namespace

void applyInputRules(QLineEdit* edit, const InputRules& rules)
{
    if (rules.password) {
        edit->setEchoMode(QLineEdit::Password);
        // Masked with an asterisk, whatever the style's own mask character.
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    if (!rules.password || rules.upperCase || rules.lowerCase)
        edit->setValidator(new RewritingValidator(rules, edit));
}

void giveFocus(QWidget* widget, Qt::FocusReason reason)
{
    if (!widget)
        return;
    widget->setFocus(reason);
    auto* box = qobject_cast<QLineEdit*>(widget);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        box = combo->lineEdit(); // an editable list: its text, as a box's
    if (!box)
        return;
    if (box->inputMask().isEmpty()) {
        box->selectAll();
    } else {
        box->deselect();
        box->setCursorPosition(0);
    }
}

void onEnterKey(QWidget* from, std::function<void()> action)
{
    new EventHook(from, isEnter, std::move(action), EventHook::After::Swallow);
}

void moveOnEnter(QWidget* from, QWidget* to)
{
    onEnterKey(from, [to] { giveFocus(to, Qt::TabFocusReason); });
}

void onFocusOut(QWidget* widget, std::function<void()> action)
{
    // A box is left when the focus moves on inside its window; a message box, a modal child window or a
    // drop-down list taking the focus for a while does not leave it.
    new EventHook(widget, [](QEvent* e) {
        if (e->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }, std::move(action), EventHook::After::SwallowWhenRefocused);
}

void onFocusIn(QWidget* widget, std::function<void()> action)
{
    new EventHook(widget, [](QEvent* e) { return e->type() == QEvent::FocusIn; }, std::move(action),
                  EventHook::After::PassOn);
}

} // namespace zelmar
