#include "reports/engine/ReportFonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace zelmar::reports {

namespace {

QFont baseFont(const FontSpec& spec)
{
    QFont font(spec.family);
    font.setBold(spec.bold);
    return font;
}

} // namespace

void installReportFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("Lucida Console"), QStringLiteral("Liberation Mono"));
}

QFont deviceFont(const FontSpec& spec, double dotsPerMm, const QPaintDevice& device)
{
    QFont font = baseFont(spec);
    // Point sizes keep fractions, and the painter turns them into device units with the device's resolution.
    font.setPointSizeF(spec.heightMm() * dotsPerMm * 72.0 / device.logicalDpiY());
    return font;
}

double lineHeightMm(const FontSpec& spec)
{
    // Measured at a large size so rounding to whole pixels does not show, then scaled down.
    constexpr int kProbePixels = 200;
    QFont font = baseFont(spec);
    font.setPixelSize(kProbePixels);
    return QFontMetricsF(font).height() / kProbePixels * spec.heightMm();
}

} // namespace zelmar::reports
