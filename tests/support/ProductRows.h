#pragma once

#include "support/TestShop.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace zelmar::test {

// A product row with the given columns (CODIGO among them); the ID comes from the product generator.
inline void addProduct(TestShop& app, const QVariantMap& columns)
{
    QStringList names{QStringLiteral("ID")};
    QStringList holders{QStringLiteral("GEN_ID(PRODUTO, 1)")};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << it.key();
        holders << QLatin1Char(':') + it.key();
    }
    app.exec(QStringLiteral("INSERT INTO PRODUTOS (%1) VALUES (%2)").arg(names.join(','), holders.join(',')), columns);
}

inline void addLedgerRow(TestShop& app, const QString& code, const QVariant& date, double entry, double exit = 0)
{
    app.exec(QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, ENTRADA, SAIDA) VALUES (GEN_ID(ESTFIC, 1), :C, :D, :E, :S)"),
             {{QStringLiteral("C"), code}, {QStringLiteral("D"), date}, {QStringLiteral("E"), entry}, {QStringLiteral("S"), exit}});
}

// A column of a product; NULL as an invalid QVariant, whatever type the driver gives it.
inline QVariant productColumn(TestShop& app, const QString& code, const QString& column)
{
    const QVariant value =
        app.scalar(QStringLiteral("SELECT %1 FROM PRODUTOS WHERE CODIGO = :C").arg(column), {{QStringLiteral("C"), code}});
    return value.isNull() ? QVariant() : value;
}

// Products 000011, 000022, ... with their names and prices; the odd ones cost nothing.
inline QStringList addLabelProducts(TestShop& app, int count)
{
    QStringList codes;
    for (int i = 1; i <= count; ++i) {
        const QString code = QStringLiteral("%1").arg(i * 11, 6, 10, QLatin1Char('0'));
        addProduct(app, {{QStringLiteral("CODIGO"), code},
                         {QStringLiteral("NOME"), QStringLiteral("PRODUTO NUMERO %1").arg(i)},
                         {QStringLiteral("VALOR"), i % 2 ? 0.0 : i * 2.5}});
        codes << code;
    }
    return codes;
}

} // namespace zelmar::test
