/*
 * Rules for the cells of a dataset: when two values match, which comes first, and which C++ type a
 * column's value is held in. Values read from a query go through normalised and values set by
 * callers through converted, so Integer, Float, Date and text cells come to hold the one type that
 * compareTyped looks for. Any other type takes the slower path through compareValues. There is no
 * shared state, so the functions can be called in any order.
 */
#include "data/DatasetValues.h"

#include "core/ZelmarError.h"

#include <QDate>

#include <bit>

namespace zelmar::datasetvalues {

namespace {

bool bothNull(const QVariant& a, const QVariant& b) { return a.isNull() && b.isNull(); }

int nullsFirst(bool aNull, bool bNull) { return aNull == bNull ? 0 : (aNull ? -1 : 1); }

} // namespace

bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return bothNull(a, b);
    return a == b;
}

int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // Unordered is the fourth outcome, for a NaN or for types that cannot be compared; it falls
    // through to the text comparison below, where two NaN values come out equal.
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    if (order == QPartialOrdering::Equivalent)
        return 0;
    return QString::compare(a.toString(), b.toString());
}

// Reads both values in place when they hold the column's own type; a mismatch leaves the switch
// for compareValues.
int compareTyped(const QVariant& a, const QVariant& b, FieldKind kind)
{
    if (a.isNull() || b.isNull())
        return nullsFirst(a.isNull(), b.isNull());
    switch (kind) {
    case FieldKind::Integer:
        if (const int* x = typed<int>(a))
            if (const int* y = typed<int>(b))
                return threeWay(*x, *y);
        break;
    case FieldKind::Float:
        // threeWay finds neither side smaller when one is NaN and would call it equal to any
        // number, so NaN goes to the fallback.
        if (const double* x = typed<double>(a))
            if (const double* y = typed<double>(b))
                if (!std::isnan(*x) && !std::isnan(*y))
                    return threeWay(*x, *y);
        break;
    case FieldKind::Text: case FieldKind::TextBlob:
        if (const QString* x = typed<QString>(a))
            if (const QString* y = typed<QString>(b))
                return threeWay(QStringView(*x), QStringView(*y));
        break;
    case FieldKind::Date:
        if (const QDate* x = typed<QDate>(a))
            if (const QDate* y = typed<QDate>(b))
                return threeWay(x->toJulianDay(), y->toJulianDay());
        break;
    default: break;
    }
    return compareValues(a, b);
}

bool isIntegerType(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: return true;
    default: return false;
    }
}

// -0.0 == 0 holds, so both zeros take the bits of 0.0; without this the sign bit would make their
// keys differ.
qint64 doubleBits(double value) { return std::bit_cast<qint64>(value == 0 ? 0.0 : value); }

// Text held in a QString is reported as Text, never TextBlob: the value alone cannot tell them
// apart.
FieldKind kindOfValue(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: return FieldKind::Integer;
    case QMetaType::Double: case QMetaType::Float: return FieldKind::Float;
    case QMetaType::QDate: return FieldKind::Date;
    case QMetaType::QTime: return FieldKind::Time;
    case QMetaType::QDateTime: return FieldKind::Timestamp;
    case QMetaType::QByteArray: return FieldKind::Blob;
    case QMetaType::QString: return FieldKind::Text;
    default: return FieldKind::Other;
    }
}

// Unlike converted, this does not throw: text that is no number becomes 0 in an Integer column.
QVariant normalised(const QVariant& raw, FieldKind kind)
{
    if (raw.isNull())
        return QVariant();
    switch (kind) {
    case FieldKind::Integer: return raw.toInt();
    case FieldKind::Float: return raw.toDouble();
    case FieldKind::Date: return raw.toDate();
    case FieldKind::Text: return raw.toString();
    case FieldKind::TextBlob: return raw.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(raw.toByteArray())
                                                                                 : raw.toString();
    default: return raw;
    }
}

QVariant converted(const QString& field, const QVariant& value, FieldKind kind)
{
    if (value.isNull())
        return QVariant();
    QMetaType target;
    switch (kind) {
    case FieldKind::Integer: target = QMetaType::fromType<int>(); break;
    case FieldKind::Float: target = QMetaType::fromType<double>(); break;
    case FieldKind::Date: target = QMetaType::fromType<QDate>(); break;
    case FieldKind::Text: case FieldKind::TextBlob: target = QMetaType::fromType<QString>(); break;
    case FieldKind::Blob: target = QMetaType::fromType<QByteArray>(); break;
    default: return value;
    }
    if (value.metaType() == target)
        return value;
    // convert works in place and clears the variant on failure, so it runs on a copy and the
    // message can still quote the value given.
    QVariant copy = value;
    if (!copy.convert(target) || (kind == FieldKind::Date && !copy.toDate().isValid()))
        throw ZelmarError(QStringLiteral("'%1' is not a valid value for field '%2'").arg(value.toString(), field));
    return copy;
}

} // namespace zelmar::datasetvalues
