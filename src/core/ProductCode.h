#pragma once

#include <QString>

namespace zelmar {

// A product code as the operator typed it, in the form it is stored and looked up: trimmed; a whole number
// that fits a 32-bit integer is written with at least six digits ("12" -> "000012"); anything else keeps
// its characters, letters in capitals.
QString normaliseProductCode(const QString& typed);

} // namespace zelmar
