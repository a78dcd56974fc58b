#pragma once

#include <QString>
#include <stdexcept>

namespace zelmar {

// The one error type the windows let through to the default error box; carries the text shown there.
class ZelmarError : public std::runtime_error {
public:
    explicit ZelmarError(const QString& message) : std::runtime_error(message.toStdString()), text_(message) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace zelmar
