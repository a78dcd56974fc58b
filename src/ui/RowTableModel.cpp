/*
 * Converts cell values for RowTableModel between what a row holds, what is shown and what is
 * edited. With a pattern, editValue() turns a number into plain text and typedValue() turns the
 * text back into a number; without one, both pass the value through.
 */
#include "ui/RowTableModel.h"

#include "core/DateText.h"
#include "core/NumberFormat.h"

#include <QDate>

namespace zelmar::rowcells {

namespace {

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return true;
    default: return false;
    }
}

const QString kPlainNumber = QStringLiteral("0.##########");

} // namespace

QString displayText(const QVariant& value, const QString& pattern)
{
    // Tested first, as a null of a numeric type would otherwise show as 0.
    if (value.isNull())
        return QString();
    if (isNumber(value))
        return formatNumber(pattern.isEmpty() ? kPlainNumber : pattern, value.toDouble());
    if (value.typeId() == QMetaType::QDate)
        return formatShortDate(value.toDate());
    return value.toString();
}

Qt::Alignment alignment(const QVariant& value, Qt::Alignment given)
{
    // A given alignment replaces the default whole, the vertical centring included.
    if (given)
        return given;
    return (isNumber(value) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QVariant editValue(const QVariant& value, const QString& pattern)
{
    if (!pattern.isEmpty() && isNumber(value))
        return formatNumber(kPlainNumber, value.toDouble());
    return value;
}

std::optional<QVariant> typedValue(const QVariant& edited, const QString& pattern)
{
    if (pattern.isEmpty() || isNumber(edited))
        return edited;
    if (const std::optional<double> number = parseNumber(edited.toString()))
        return QVariant(*number);
    // RowTableModel::setData() then returns false before the setter is called.
    return std::nullopt;
}

} // namespace zelmar::rowcells
