/*
 * Builds the date texts and the product group level that listing layouts share, taking each date
 * through formatShortDate so that they print alike.
 */
#include "reports/definitions/ListingParts.h"

#include "core/DateText.h"

namespace zelmar::reports {

QString printedAtText(const QDateTime& printedAt)
{
    return printedDateText(printedAt) + u' ' + printedAt.time().toString(QStringLiteral("HH:mm:ss"));
}

QString printedDateText(const QDateTime& printedAt) { return formatShortDate(printedAt.date()); }

QString periodText(const QDate& from, const QDate& to)
{
    return QStringLiteral("Periodo de ") + formatShortDate(from) + QStringLiteral(" a ") + formatShortDate(to);
}

GroupLevel productGroupLevel(TextSource groupCode, double headerHeight, const GroupCaption& caption,
                             const FontSpec& font, double footerHeight)
{
    // The level takes a copy of groupCode here, because the header field below moves the original
    // away; the two steps cannot change places.
    GroupLevel level{groupCode, Band(headerHeight), Band(footerHeight)};
    level.header.text({caption.captionX, 0}, caption.caption, font).field({caption.codeX, 0}, std::move(groupCode), font);
    return level;
}

} // namespace zelmar::reports
