#pragma once

#include <QString>

namespace zelmar {

// What a command whose window is not part of this version shows instead.
QString notAvailableText();

} // namespace zelmar
