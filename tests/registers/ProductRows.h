#pragma once

#include "support/TestDatabase.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace zelmar::test {

// A product row with the given columns (CODIGO among them); the ID comes from the product generator.
inline void addProduct(TestApp& app, const QVariantMap& columns)
{
    QStringList names{QStringLiteral("ID")};
    QStringList holders{QStringLiteral("GEN_ID(PRODUTO, 1)")};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << it.key();
        holders << QLatin1Char(':') + it.key();
    }
    app.exec(QStringLiteral("INSERT INTO PRODUTOS (%1) VALUES (%2)").arg(names.join(','), holders.join(',')), columns);
}

inline void addLedgerRow(TestApp& app, const QString& code, const QVariant& date, double entry, double exit = 0)
{
    app.exec(QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA) VALUES (GEN_ID(ESTFIC, 1), :C, :D, :E, :S)"),
             {{QStringLiteral("C"), code}, {QStringLiteral("D"), date}, {QStringLiteral("E"), entry}, {QStringLiteral("S"), exit}});
}

// A column of a product; NULL as an invalid QVariant, whatever type the driver gives it.
inline QVariant productColumn(TestApp& app, const QString& code, const QString& column)
{
    const QVariant value =
        app.scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = :C").arg(column), {{QStringLiteral("C"), code}});
    return value.isNull() ? QVariant() : value;
}

} // namespace zelmar::test
