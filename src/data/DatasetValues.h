#pragma once

// The dataset's values: typed as their columns, compared as their columns' types. Internal to the dataset's
// files (data/Dataset*.cpp).

#include "data/FieldInfo.h"

#include <QString>
#include <QStringView>
#include <QVariant>

namespace zelmar::datasetvalues {

// Equal, NULL equal only to NULL.
bool sameValue(const QVariant& a, const QVariant& b);
// The variant comparison (NULL first), falling back to the values' texts.
int compareValues(const QVariant& a, const QVariant& b);
// Two values of one column compared as the column's type; NULL comes first. Values of an unexpected type
// fall back to the variant comparison.
int compareTyped(const QVariant& a, const QVariant& b, FieldKind kind);

template <typename T>
const T* typed(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<T>() ? static_cast<const T*>(value.constData()) : nullptr;
}

template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

inline int threeWay(QStringView a, QStringView b)
{
    const int order = a.compare(b);
    return (order > 0) - (order < 0);
}

bool isIntegerType(const QVariant& value);
// A double's bits, with -0 as 0, so that equal numbers give equal keys.
qint64 doubleBits(double value);
FieldKind kindOfValue(const QVariant& value);
// Values as the windows expect them: typed by the column, NULL as an invalid QVariant.
QVariant normalised(const QVariant& raw, FieldKind kind);
// A value set on a column converted to the column's type; throws ZelmarError when it does not convert.
QVariant converted(const QString& field, const QVariant& value, FieldKind kind);

} // namespace zelmar::datasetvalues
