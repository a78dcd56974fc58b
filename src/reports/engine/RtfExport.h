#pragma once

#include "reports/engine/ReportDocument.h"

namespace zelmar::reports {

// Writes the document as RTF: the character grid of each page in a fixed-pitch font sized to the grid, one
// paragraph per line, a page break between pages, on the document's paper and margins. Text outside ASCII is
// written as cp1252 escapes (\'e7), characters cp1252 lacks as Unicode escapes.
void exportRtf(const ReportDocument& document, const QString& path);

// One line of text as RTF body text.
QByteArray rtfEscaped(const QString& text);

} // namespace zelmar::reports
