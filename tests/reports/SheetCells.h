#pragma once

// Reading back what the exports wrote: the cells of an .xlsx's first sheet.

#include "support/ToolOutput.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <map>
#include <vector>

namespace zelmar::test {

// A worksheet cell as the file holds it.
struct SheetCell {
    QString text;     // shared or inline string, or the number as written
    bool number = false;
    int style = 0;
};

// Column letters of a cell reference ("AB12" -> 27, zero-based).
inline int columnIndex(const QString& reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.unicode() - 'A' + 1);
    }
    return column - 1;
}

// The first sheet of an .xlsx as rows of cells by column index.
inline std::vector<std::map<int, SheetCell>> sheetRows(const QString& path)
{
    // Strings are shared or inline, as the writer chose.
    QStringList shared;
    const bool hasShared = toolOutput(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path}).contains("xl/sharedStrings.xml");
    QXmlStreamReader strings(hasShared ? toolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/sharedStrings.xml")})
                                       : QByteArray());
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == u"si")
            shared << strings.readElementText(QXmlStreamReader::IncludeChildElements);

    std::vector<std::map<int, SheetCell>> rows;
    QXmlStreamReader sheet(toolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")}));
    int column = 0;
    QString type;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = sheet.attributes();
        if (sheet.name() == u"row") {
            const int number = attributes.value(QStringLiteral("r")).toInt();
            rows.resize(number);
        } else if (sheet.name() == u"c") {
            column = columnIndex(attributes.value(QStringLiteral("r")).toString());
            type = attributes.value(QStringLiteral("t")).toString();
            rows.back()[column].style = attributes.value(QStringLiteral("s")).toInt();
        } else if (sheet.name() == u"v") {
            const QString value = sheet.readElementText();
            SheetCell& cell = rows.back()[column];
            cell.number = type.isEmpty() || type == u"n";
            cell.text = type == u"s" ? shared.value(value.toInt()) : value;
        } else if (sheet.name() == u"is") {
            rows.back()[column].text = sheet.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return rows;
}

} // namespace zelmar::test
