#pragma once

#include "core/Settings.h"

namespace zelmar {

// The company logo the main window shows and the logo window writes; one spelling for both.
inline QString logoFilePath(const Settings& settings) { return settings.filePath(QStringLiteral("templogo.bmp")); }

} // namespace zelmar
