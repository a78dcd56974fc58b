/*
 * Turns a layout into a document of positioned items in a single pass over the rows. The
 * constructor first resolves every element's font, pen, image or barcode painter to a table index.
 * The run then compares group keys row by row and sends each band through the page-break test,
 * which closes and opens pages as needed. The print context and the vertical position are shared
 * by all these steps, so callbacks see the page and row current at that moment. Element
 * coordinates are relative to their band until they are placed, when they become sheet
 * coordinates.
 */
#include "reports/engine/ReportRenderer.h"

#include "reports/engine/ReportFonts.h"

#include <algorithm>

namespace zelmar::reports {

namespace {

// Room left for rounding when a band ends exactly at the bottom of the page.
constexpr double kFitToleranceMm = 0.01;

// A quantity, value, date or time: never cut at its box, or it would read as another.
bool isFigure(const QString& text)
{
    // At least one digit is required, so "1.234,56" and "10:30" pass, while "-" alone, an empty
    // text, or anything with a letter or space does not.
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!QStringView(u".,-+/:%").contains(c))
            return false;
    }
    return digit;
}

// Points into the layout's own element vector, so a hook must not add or remove elements while the
// report runs.
struct CompiledElement {
    const Element* element = nullptr;
    quint16 style = 0;   // font, pen or barcode painter
    quint32 image = 0;
    float lineHeight = 0;
};

// A band with its elements' table indices looked up once, so that printing it is only copying.
struct CompiledBand {
    const Band* band = nullptr;
    std::vector<CompiledElement> elements;
};

struct CompiledGroup {
    const GroupLevel* level = nullptr;
    CompiledBand header;
    CompiledBand footer;
};

// Holds the layout by reference and serves one run, since the finished document is moved out at
// the end.
class Renderer {
public:
    explicit Renderer(const ReportLayout& layout);
    ReportDocument run();

private:
    CompiledBand compile(const Band& band);
    quint16 fontIndex(const FontSpec& font);
    quint16 penIndex(double penMm);

    void moveTo(int row);
    void groupKeys(std::vector<QString>& keys) const;
    void printFooters(std::size_t outermost);
    void printBand(const CompiledBand& band);
    void openPage();
    void closePage();
    bool printsOnThisPage(const Band& band) const { return !band.firstPageOnly || context_.page == 1; }
    void runHook(const BandHook& hook) const;
    void place(const CompiledBand& band, double top);
    void placeElement(const CompiledElement& compiled, double left, double top);

    const ReportLayout& layout_;
    ReportDocument document_;
    PrintContext context_;
    CompiledBand pageHeader_;
    CompiledBand columnHeader_;
    std::vector<CompiledGroup> groups_;
    CompiledBand detail_;
    CompiledBand summary_;
    CompiledBand pageFooter_;
    double y_ = 0;          // where the next band goes, mm from the top of the sheet
    double bodyBottom_ = 0; // where the page footer's room begins
    // Set once a band with height is on the page; page and column headers do not count.
    bool pageHasBody_ = false;
};

Renderer::Renderer(const ReportLayout& layout) : layout_(layout)
{
    const PageSetup& page = layout.page;
    document_.title = layout.title;
    document_.paperSize = page.paperSize();
    document_.orientation = page.orientation;
    document_.margins = QMarginsF(page.margins.left, page.margins.top, page.margins.right, page.margins.bottom);

    pageHeader_ = compile(layout.pageHeader);
    columnHeader_ = compile(layout.columnHeader);
    for (const GroupLevel& level : layout.groups)
        groups_.push_back({&level, compile(level.header), compile(level.footer)});
    detail_ = compile(layout.detail);
    summary_ = compile(layout.summary);
    pageFooter_ = compile(layout.pageFooter);
}

// Equal fonts share one entry. The index must fit the item's 16-bit style field.
quint16 Renderer::fontIndex(const FontSpec& font)
{
    auto& fonts = document_.fonts;
    const auto found = std::find(fonts.begin(), fonts.end(), font);
    if (found != fonts.end())
        return quint16(found - fonts.begin());
    fonts.push_back(font);
    return quint16(fonts.size() - 1);
}

quint16 Renderer::penIndex(double penMm)
{
    // Widths match only when exactly equal, so nearly equal pens get separate entries.
    auto& pens = document_.pens;
    const auto found = std::find(pens.begin(), pens.end(), penMm);
    if (found != pens.end())
        return quint16(found - pens.begin());
    pens.push_back(penMm);
    return quint16(pens.size() - 1);
}

CompiledBand Renderer::compile(const Band& band)
{
    CompiledBand compiled{&band, {}};
    for (const Element& element : band.elements) {
        CompiledElement entry{&element};
        if (const auto* text = std::get_if<TextElement>(&element)) {
            entry.style = fontIndex(text->font);
            entry.lineHeight = float(lineHeightMm(text->font));
        } else if (const auto* line = std::get_if<LineElement>(&element)) {
            entry.style = penIndex(line->penMm);
        } else if (const auto* frame = std::get_if<FrameElement>(&element)) {
            entry.style = penIndex(frame->penMm);
        } else if (const auto* image = std::get_if<ImageElement>(&element)) {
            // Images and barcode painters are added without looking for duplicates. An element
            // printed many times still refers to its single entry.
            entry.image = quint32(document_.images.size());
            document_.images.push_back(image->image);
        } else if (const auto* barcode = std::get_if<BarcodeElement>(&element)) {
            entry.style = quint16(document_.barcodePainters.size());
            document_.barcodePainters.push_back(barcode->painter);
        }
        compiled.elements.push_back(entry);
    }
    return compiled;
}

// Even without rows the result has one page, with headers, summary and footer; the context row
// then stays -1.
ReportDocument Renderer::run()
{
    const int rowCount = layout_.rows.count;
    context_.rowCount = rowCount;
    // The first row is made current before the page opens, so that header callbacks can already
    // read its data.
    if (rowCount > 0)
        moveTo(0);
    openPage();

    std::vector<QString> previousKeys;
    std::vector<QString> keys;
    for (int row = 0; row < rowCount; ++row) {
        if (row > 0)
            moveTo(row);
        groupKeys(keys);
        // Finds the outermost level whose key changed; every level inside it restarts too, even
        // with an equal key. Going from keys (A, 1) to (A, 2) gives 1, so only the inner group
        // changes, while (A, 1) to (B, 1) gives 0 and renews both. On row 0 it stays 0 and all
        // headers print.
        std::size_t firstNew = 0;
        if (row > 0) {
            while (firstNew < keys.size() && keys[firstNew] == previousKeys[firstNew])
                ++firstNew;
            if (firstNew < keys.size()) {
                // Footers belong to the group that just ended, so its last row is made current for
                // them, then the new row is restored before its headers and detail print.
                moveTo(row - 1);
                printFooters(firstNew);
                moveTo(row);
            }
        }
        for (std::size_t level = firstNew; level < groups_.size(); ++level)
            printBand(groups_[level].header);
        printBand(detail_);
        // Keeps this row's keys for the next comparison; the other vector is overwritten on the
        // next pass.
        std::swap(keys, previousKeys);
    }
    // The last row is still current here, as the closing footers need.
    if (rowCount > 0)
        printFooters(0);
    printBand(summary_);
    closePage();
    return std::move(document_);
}

// The context row is set even without a cursor callback, because callbacks may index their own
// data with it.
void Renderer::moveTo(int row)
{
    context_.row = row;
    if (layout_.rows.moveTo)
        layout_.rows.moveTo(row);
}

// Asks for the keys of the current row, so the row must have been moved to first. A level without
// a key function yields an empty key each time and never causes a change by itself.
void Renderer::groupKeys(std::vector<QString>& keys) const
{
    keys.resize(groups_.size());
    for (std::size_t level = 0; level < groups_.size(); ++level)
        keys[level] = groups_[level].level->key ? groups_[level].level->key(context_) : QString();
}

// Goes from the innermost level out to the given one, inclusive: with three levels and outermost
// 1, level 2 prints and then level 1. The decrement inside the test keeps the unsigned counter
// from wrapping into the body.
void Renderer::printFooters(std::size_t outermost)
{
    for (std::size_t level = groups_.size(); level-- > outermost;)
        printBand(groups_[level].footer);
}

void Renderer::runHook(const BandHook& hook) const
{
    if (hook)
        hook(context_);
}

void Renderer::printBand(const CompiledBand& compiled)
{
    const Band& band = *compiled.band;
    // Runs before the fit test, so when the band moves to a new page this hook still sees the old
    // page number, while the band's texts see the new one.
    runHook(band.beforePrint);
    // Without the check for earlier body content, a band taller than the free room would leave a
    // page with headers only; on a fresh page it is placed anyway and may run past the footer's
    // room.
    if (band.height > 0 && pageHasBody_ && y_ + band.height > bodyBottom_ + kFitToleranceMm) {
        closePage();
        openPage();
    }
    place(compiled, y_);
    y_ += band.height;
    pageHasBody_ = pageHasBody_ || band.height > 0;
    runHook(band.afterPrint);
}

void Renderer::openPage()
{
    document_.pages.emplace_back();
    // Must be set before any first-page-only test below, which reads it.
    context_.page = int(document_.pages.size());
    const Margins& margins = layout_.page.margins;
    y_ = margins.top;
    pageHasBody_ = false;
    const Band& footer = *pageFooter_.band;
    // On a 279.4 mm sheet with a 10 mm bottom margin and an 8 mm footer the body ends at 261.4. A
    // footer that does not print on this page leaves its room to the body.
    bodyBottom_ = document_.paperSize.height() - margins.bottom - (printsOnThisPage(footer) ? footer.height : 0);
    for (const CompiledBand* header : {&pageHeader_, &columnHeader_}) {
        const Band& band = *header->band;
        if (!printsOnThisPage(band))
            continue;
        runHook(band.beforePrint);
        place(*header, y_);
        y_ += band.height;
        runHook(band.afterPrint);
    }
}

// The footer is placed from the bottom of the sheet, wherever the body stopped, and with the row
// that is current when the page closes.
void Renderer::closePage()
{
    const Band& footer = *pageFooter_.band;
    if (printsOnThisPage(footer)) {
        runHook(footer.beforePrint);
        place(pageFooter_, document_.paperSize.height() - layout_.page.margins.bottom - footer.height);
        runHook(footer.afterPrint);
    }
    Page& page = document_.pages.back();
    // The page gets no more items, so spare capacity is given back.
    page.items.shrink_to_fit();
    page.texts.squeeze();
}

void Renderer::place(const CompiledBand& band, double top)
{
    const double left = layout_.page.margins.left;
    for (const CompiledElement& element : band.elements)
        placeElement(element, left, top);
}

void Renderer::placeElement(const CompiledElement& compiled, double left, double top)
{
    Page& page = document_.pages.back();
    PageItem item;
    item.style = compiled.style;
    const auto setRect = [&](const QRectF& rect) {
        item.x = float(left + rect.x());
        item.y = float(top + rect.y());
        item.width = float(rect.width());
        item.height = float(rect.height());
    };

    if (const auto* text = std::get_if<TextElement>(compiled.element)) {
        const QString value = text->source ? text->source(context_) : text->text;
        // An empty text leaves no item at all, after its source has been asked.
        if (value.isEmpty())
            return;
        const Place& place = text->place;
        item.kind = ItemKind::Text;
        // The height is that of one line of the font, as a place carries none.
        setRect(QRectF(place.x, place.y, place.width, compiled.lineHeight));
        item.align = place.align;
        item.clipped = place.width > 0 && !isFigure(value);
        page.store(item, value);
    } else if (const auto* line = std::get_if<LineElement>(compiled.element)) {
        item.kind = ItemKind::Line;
        // The rectangle keeps the direction: from x 50 to x 10 gives a width of -40.
        setRect(QRectF(line->from, line->to));
    } else if (const auto* frame = std::get_if<FrameElement>(compiled.element)) {
        item.kind = ItemKind::Frame;
        setRect(frame->rect);
    } else if (const auto* image = std::get_if<ImageElement>(compiled.element)) {
        item.kind = ItemKind::Image;
        setRect(image->rect);
        item.data = compiled.image;
        item.keepAspect = image->keepAspect;
    } else if (const auto* barcode = std::get_if<BarcodeElement>(compiled.element)) {
        const QString value = barcode->value ? barcode->value(context_) : QString();
        if (value.isEmpty())
            return;
        item.kind = ItemKind::Barcode;
        setRect(barcode->rect);
        page.store(item, value);
    }
    page.items.push_back(item);
}

} // namespace

// The document holds its own copies of fonts, images and painters, not pointers into the layout.
ReportDocument renderReport(const ReportLayout& layout) { return Renderer(layout).run(); }

} // namespace zelmar::reports
