#include "reports/engine/TextLines.h"

#include <algorithm>

namespace zelmar::reports {

namespace {

// Texts of one band line may be placed a little apart vertically; a real second line is a line height lower.
constexpr double kMinLineToleranceMm = 1.0;

} // namespace

std::vector<TextLine> textLines(const Page& page)
{
    std::vector<const PageItem*> texts;
    for (const PageItem& item : page.items)
        if (item.kind == ItemKind::Text)
            texts.push_back(&item);
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) { return a->y < b->y; });

    std::vector<TextLine> lines;
    double tolerance = 0;
    for (const PageItem* item : texts) {
        if (lines.empty() || item->y > lines.back().top + tolerance) {
            lines.push_back({item->y, {}});
            tolerance = std::max(kMinLineToleranceMm, item->height / 2.0);
        }
        lines.back().items.push_back(item);
    }
    for (TextLine& line : lines)
        std::stable_sort(line.items.begin(), line.items.end(),
                         [](const PageItem* a, const PageItem* b) { return a->x < b->x; });
    return lines;
}

} // namespace zelmar::reports
