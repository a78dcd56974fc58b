#pragma once

#include "reports/engine/ReportLayout.h"

#include <QString>
#include <QStringView>

namespace zelmar::reports {

// Code 39 without check character, drawn as bars.

// What a label encodes for a code: the code without its outer blanks between the start and stop asterisks.
QString code39Text(const QString& code);

// The characters of `code` that Code 39 cannot encode (each once, in order of appearance); empty when it can
// encode them all. The asterisk is reserved for start and stop.
QString code39Unencodable(QStringView code);

// The elements of a text that begins and ends with "*", bar and space alternating from the first bar:
// 'n' narrow, 'w' wide, and one narrow gap ('n') between characters. Empty when a character cannot be encoded.
QString code39Elements(QStringView text);

// How big a symbol is drawn: the narrow element follows the size of the barcode font the layout names (a font
// height of `fontPixels` layout pixels); wide elements are three narrow ones; a quiet zone of ten narrow
// elements stays blank on each side. The bars are as high as the font, or as the cell when it is lower.
struct Code39Metrics {
    double narrowMm = 0;
    double barHeightMm = 0;
};
constexpr double kCode39WideRatio = 3;
constexpr double kCode39QuietNarrows = 10;
Code39Metrics code39Metrics(double fontPixels);
// The width of a symbol with its quiet zones, in narrow elements.
double code39WidthInNarrows(QStringView text);

// The report engine's barcode painter for Code 39 at a barcode font height in layout pixels. The value it is
// given is the text with its asterisks (code39Text). A symbol wider than its cell is narrowed to fit it, so it
// never runs into the next label; a value it cannot encode draws nothing (callers refuse such codes first).
BarcodePainter code39Painter(double fontPixels);

} // namespace zelmar::reports
