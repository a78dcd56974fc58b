#pragma once

#include "reports/definitions/CompanyHeader.h"
#include "reports/engine/ReportLayout.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

namespace zelmar::reports {

// What every page header of the movement and list reports prints besides its own captions.
struct ListingHeader {
    CompanyRow company;
    QDateTime printedAt;
};

// "dd/mm/yy hh:mm:ss", and the date alone.
QString printedAtText(const QDateTime& printedAt);
QString printedDateText(const QDateTime& printedAt);
// "Periodo de " + first date + " a " + second date.
QString periodText(const QDate& from, const QDate& to);

// The rows a layout's callbacks read, shared by them for the layout's life.
template <typename Row>
using SharedRows = std::shared_ptr<const std::vector<Row>>;

template <typename Row>
SharedRows<Row> shareRows(std::vector<Row> rows)
{
    return std::make_shared<const std::vector<Row>>(std::move(rows));
}

// A text of the current row.
template <typename Row, typename Text>
TextSource rowText(const SharedRows<Row>& rows, Text text)
{
    return [rows, text = std::move(text)](const PrintContext& c) { return text(rows->at(std::size_t(c.row))); };
}

// A number cell ending at `x`, as wide as the reports' figure cells: a longer figure is narrowed to it rather
// than run into the column before.
constexpr double kFigureCellMm = 12.2;
inline Place endingAt(double x, double y = 0) { return {x - kFigureCellMm, y, kFigureCellMm, Align::Right}; }

// A group level on the product group: a header band with `caption` at `captionX` and the group code at
// `codeX` (and whatever else the report adds to it), and an empty footer of `footerHeight`.
struct GroupCaption {
    QString caption = QStringLiteral("CENTRO DE CUSTO : ");
    double captionX = 2.1;
    double codeX = 33.9;
};
GroupLevel productGroupLevel(TextSource groupCode, double headerHeight, const GroupCaption& caption,
                             const FontSpec& font, double footerHeight = 0);

} // namespace zelmar::reports
