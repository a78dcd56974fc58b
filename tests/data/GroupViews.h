#pragma once

#include "data/Dataset.h"
#include "support/TestShop.h"

#include <QList>

namespace zelmar::test {

// Groups by code; by name: 50 (NULL), 20 B, 40 B, 10 D, 30 F.
inline void seedGroups(TestShop& app)
{
    const QList<std::pair<int, QVariant>> groups = {{10, "D"}, {20, "B"}, {30, "F"}, {40, "B"}, {50, QVariant()}};
    int id = 100; // above the numbers the generator hands out
    for (const auto& [code, name] : groups)
        app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (:ID, :C, :N)", {{"ID", ++id}, {"C", code}, {"N", name}});
}

// The CODIGO of every row in the dataset's view, in view order.
inline QList<int> codesInView(const Dataset& dataset)
{
    QList<int> codes;
    for (int i = 0; i < dataset.count(); ++i)
        codes << dataset.valueAt(i, "CODIGO").toInt();
    return codes;
}

} // namespace zelmar::test
