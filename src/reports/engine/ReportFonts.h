#pragma once

#include "reports/engine/ReportLayout.h"

#include <QFont>

class QPaintDevice;

namespace zelmar::reports {

// Maps the font names the layouts use to fonts this system has: fontconfig already takes Arial to
// Liberation Sans, but would give a proportional face for Lucida Console. Call once at start-up.
void installReportFontSubstitutions();

// The font of a layout at the size it has on `device` when `dotsPerMm` device units make a millimetre.
QFont deviceFont(const FontSpec& fontSpec, double dotsPerMm, const QPaintDevice& device);

// The height of one line of the font, in mm.
double lineHeightMm(const FontSpec& fontSpec);

} // namespace zelmar::reports
