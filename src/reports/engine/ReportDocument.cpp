/*
 * Keeps a page's texts in one shared buffer and reads them back through each item's offset and
 * length.
 */
#include "reports/engine/ReportDocument.h"

#include <QStringList>

#include <limits>

namespace zelmar::reports {

void Page::store(PageItem& item, const QString& text)
{
    item.data = quint32(texts.size());
    // A longer text is cut to 65535 UTF-16 units, the most the field holds.
    item.length = quint16(std::min<qsizetype>(text.size(), std::numeric_limits<quint16>::max()));
    texts.append(QStringView(text).left(item.length));
}

QStringList ReportDocument::pageTexts(int page) const
{
    QStringList result;
    const Page& p = pages.at(page);
    for (const PageItem& item : p.items)
        if (item.kind == ItemKind::Text)
            result << p.text(item);
    return result;
}

} // namespace zelmar::reports
