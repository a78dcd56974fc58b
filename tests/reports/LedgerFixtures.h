#pragma once

// The period report tests' shops (support/LedgerRows.h) and the lines of the documents they print.

#include "reports/engine/ReportDocument.h"
#include "support/LedgerRows.h"
#include "support/TestDatabase.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelmar::test {

inline QStringList allTexts(const reports::ReportDocument& document)
{
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts += document.pageTexts(page);
    return texts;
}

// The texts of the first line holding `first` (texts at the same height of the same page), left to right;
// empty when no text is `first`.
inline QStringList lineOf(const reports::ReportDocument& document, const QString& first)
{
    for (const reports::Page& page : document.pages)
        for (const reports::PageItem& item : page.items) {
            if (item.kind != reports::ItemKind::Text || page.view(item) != first)
                continue;
            std::vector<const reports::PageItem*> line;
            for (const reports::PageItem& other : page.items)
                if (other.kind == reports::ItemKind::Text && std::abs(other.y - item.y) < 0.5)
                    line.push_back(&other);
            std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->x < b->x; });
            QStringList texts;
            for (const reports::PageItem* other : line)
                texts << page.text(*other);
            return texts;
        }
    return {};
}

} // namespace zelmar::test
