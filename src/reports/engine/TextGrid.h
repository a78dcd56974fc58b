#pragma once

#include "reports/engine/ReportDocument.h"

#include <QStringList>

namespace zelmar::reports {

// The character grid of the plain text and RTF exports: about the average advance of the report fonts at 9 to
// 13 pixels, so that texts placed apart on paper seldom meet; lines at six per inch.
constexpr double kTextColumnMm = 1.5;
constexpr double kTextLineMm = kMmPerInch / 6;

// A page as lines of characters: each text starts at the column of its place from the left margin (a
// right-aligned text ends at the column of its right edge), one blank at least between texts, and blank lines
// for the vertical gaps between lines of text. Trailing blanks are dropped.
QStringList pageTextGrid(const ReportDocument& document, int page);

} // namespace zelmar::reports
