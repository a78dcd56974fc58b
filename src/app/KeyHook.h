#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace zelmar {

// Sees every key-down of the application once, whatever window has the focus, before the widget it is meant
// for; the key is never consumed. Auto-repeated key-downs are left out.
class KeyHook : public QObject {
public:
    KeyHook(std::function<void(int key)> onKeyDown, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool travelsOnTo(const QEvent* event, const QWidget* widget) const;

    std::function<void(int key)> onKeyDown_;
    // The key-down being delivered and the widget it reached last.
    const QEvent* delivered_ = nullptr;
    QPointer<QWidget> reached_;
};

} // namespace zelmar
