#pragma once

#include <QString>

#include <optional>

namespace zelmar {

// The number a code box holds: a whole number, blanks around allowed, that fits the integer code columns.
std::optional<int> codeNumber(const QString& text);

// A code as the register boxes show it: at least six digits ("000025").
QString sixDigitCode(qint64 code);

} // namespace zelmar
