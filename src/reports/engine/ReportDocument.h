#pragma once

#include "reports/engine/ReportLayout.h"

#include <QImage>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace zelmar::reports {

enum class ItemKind : quint8 { Text, Line, Frame, Image, Barcode };

// One positioned piece of a rendered page, in mm from the sheet's top-left corner. Kept small because a long
// report holds millions of them: texts live in their page's text buffer, fonts, pens, images and barcode
// painters in the document's tables.
struct PageItem {
    float x = 0;      // text without width: the anchor its alignment refers to
    float y = 0;
    float width = 0;  // line: the run from (x, y), possibly negative
    float height = 0;
    quint32 data = 0;   // text or barcode value: offset in the page's text; image: index in the document's images
    quint16 length = 0; // text or barcode value: length
    quint16 style = 0;  // font (text), pen (line, frame) or barcode painter index
    ItemKind kind = ItemKind::Text;
    Align align = Align::Left;
    bool clipped = false;    // text with a width, cut at its box; a figure never is, it is narrowed instead
    bool keepAspect = false; // image scaled to fit its box and centred

    QRectF rect() const { return QRectF(x, y, width, height); }
};

struct Page {
    std::vector<PageItem> items;
    QString texts;

    // The item's text (or barcode value); the view is valid while the page is unchanged.
    QStringView view(const PageItem& item) const { return QStringView(texts).mid(item.data, item.length); }
    QString text(const PageItem& item) const { return view(item).toString(); }
    // Puts a text into the buffer and sets the item's reference to it.
    void store(PageItem& item, const QString& text);
};

struct ReportDocument {
    QString title;
    QSizeF paperSize;        // mm, as printed
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins;       // mm
    std::vector<Page> pages;

    std::vector<FontSpec> fonts;
    std::vector<double> pens; // widths in mm
    std::vector<QImage> images;
    std::vector<BarcodePainter> barcodePainters;

    int pageCount() const { return int(pages.size()); }
    // Every text of a page, top to bottom and left to right as stored.
    QStringList pageTexts(int page) const;
};

} // namespace zelmar::reports
