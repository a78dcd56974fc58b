#include "reports/engine/ReportFonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace zelmar::reports {

namespace {

QFont baseFont(const FontSpec& fontSpec)
{
    QFont font(fontSpec.family);
    font.setBold(fontSpec.bold);
    return font;
}

} // namespace

void installReportFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Lucida Console"), QStringLiteral("Liberation Mono"));
}

QFont deviceFont(const FontSpec& fontSpec, double dotsPerMm, const QPaintDevice& device)
{
    QFont font = baseFont(fontSpec);
    // Point sizes keep fractions, and the painter turns them into device units with the device's resolution.
    font.setPointSizeF(fontSpec.heightMm() * dotsPerMm * 72.0 / device.logicalDpiY());
    return font;
}

double lineHeightMm(const FontSpec& fontSpec)
{
    // Measured at a large size so rounding to whole pixels does not show, then scaled down.
    constexpr int kProbePixels = 200;
    QFont font = baseFont(fontSpec);
    font.setPixelSize(kProbePixels);
    return QFontMetricsF(font).height() / kProbePixels * fontSpec.heightMm();
}

} // namespace zelmar::reports
