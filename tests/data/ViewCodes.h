#pragma once

#include "data/Dataset.h"

#include <QList>

namespace zelmar::test {

// The CODIGO of every row in the dataset's view, in view order.
inline QList<int> codesInView(const Dataset& dataset)
{
    QList<int> codes;
    for (int i = 0; i < dataset.count(); ++i)
        codes << dataset.valueAt(i, "CODIGO").toInt();
    return codes;
}

} // namespace zelmar::test
