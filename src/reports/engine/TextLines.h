#pragma once

#include "reports/engine/ReportDocument.h"

#include <vector>

namespace zelmar::reports {

// A line of a page's texts: the text items whose tops lie within half a line of each other.
struct TextLine {
    double top = 0;
    std::vector<const PageItem*> items; // by x: the box's left, or the anchor of a text without width
};

// The page's text items in reading order: lines top to bottom, each line left to right.
std::vector<TextLine> textLines(const Page& page);

} // namespace zelmar::reports
