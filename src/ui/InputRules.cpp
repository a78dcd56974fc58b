#include "ui/InputRules.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace zelmar {

namespace {

class EventHook : public QObject {
public:
    using Test = std::function<bool(QEvent*)>;
    EventHook(QObject* parent, Test test, std::function<void()> action, bool swallow)
        : QObject(parent), watchedType_(parent->metaObject()), test_(std::move(test)), action_(std::move(action)),
          swallow_(swallow)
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
        return swallow_;
    }

private:
    const QMetaObject* watchedType_;
    Test test_;
    std::function<void()> action_;
    bool swallow_;
};

bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Rewrites the text as it is typed, before the box shows it.
class RewritingValidator : public QValidator {
public:
    RewritingValidator(const InputRules& rules, QObject* parent) : QValidator(parent), rules_(rules) {}
    State validate(QString& input, int&) const override
    {
        if (rules_.upperCase)
            input = input.toUpper();
        if (rules_.lowerCase)
            input = input.toLower();
        if (rules_.dotToComma)
            input.replace(QLatin1Char('.'), QLatin1Char(','));
        return Acceptable;
    }

private:
    InputRules rules_;
};

} // namespace

void applyInputRules(QLineEdit* edit, const InputRules& rules)
{
    if (rules.password) {
        edit->setEchoMode(QLineEdit::Password);
        // Masked with an asterisk, whatever the style's own mask character.
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    if (rules.upperCase || rules.lowerCase || rules.dotToComma)
        edit->setValidator(new RewritingValidator(rules, edit));
}

void onEnterKey(QWidget* from, std::function<void()> action)
{
    new EventHook(from, isEnter, std::move(action), true);
}

void moveOnEnter(QWidget* from, QWidget* to)
{
    onEnterKey(from, [to] { to->setFocus(Qt::TabFocusReason); });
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
    }, std::move(action), false);
}

void onFocusIn(QWidget* widget, std::function<void()> action)
{
    new EventHook(widget, [](QEvent* e) { return e->type() == QEvent::FocusIn; }, std::move(action), false);
}

} // namespace zelmar
