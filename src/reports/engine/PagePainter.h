#pragma once

#include "reports/engine/ReportDocument.h"

#include <QPointF>

#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class QPainter;

namespace zelmar::reports {

// Where a sheet lands on a paint device: the device point of its top-left corner and the device units per mm.
struct PageMapping {
    QPointF origin;
    double dotsPerMm = 1;
};

// Paints one page of the document (not the white of the paper) with the painter as it is.
void paintPage(QPainter& painter, const ReportDocument& document, int page, const PageMapping& mapping);

// The document's paper as a page layout without margins.
QPageLayout sheetLayout(const ReportDocument& document);

// Paints the pages first..last (0-based, inclusive) on a printer or PDF writer, one sheet each, after setting
// the device to the document's paper without margins. `beforePage` is told each page's index and may stop the
// run by answering false; `abandon` then runs while the device is still being painted (a print job aborts
// there). Returns false when the device cannot be painted on or the run was stopped. A printer must be set to
// full page first: the layout's own margins place everything.
bool paintDocument(QPagedPaintDevice& device, const ReportDocument& document, int first, int last,
                   const std::function<bool(int page)>& beforePage = {}, const std::function<void()>& abandon = {});

} // namespace zelmar::reports
