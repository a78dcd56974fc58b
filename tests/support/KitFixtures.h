#pragma once

#include "support/TestShop.h"

#include <QString>
#include <QVariant>

namespace zelmar::test {

// Kits, their items and the products they use, written straight to the database.
inline void addKit(TestShop& app, const QString& code, const QString& name, double value = 0)
{
    app.exec("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES (:C, :N, :V)", {{"C", code}, {"N", name}, {"V", value}});
}

inline void addKitItem(TestShop& app, const QString& kit, const QString& product, double quantity,
                       const QString& name = QString())
{
    app.exec("INSERT INTO KITPROD (CODIGO, CODPROD, NOME, QUANT) VALUES (:K, :P, :N, :Q)",
             {{"K", kit}, {"P", product}, {"N", name.isEmpty() ? "ITEM " + product : name}, {"Q", quantity}});
}

// A product with its last cost, an average cost that differs from it, a minimum and a usual supplier.
inline void addStockProduct(TestShop& app, const QString& code, const QString& name, double cost, double minimum = 0,
                            int supplier = 0, double stock = 0)
{
    app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CUSTO, MEDIO, MINIMO, FORNECEDOR, ESTGERAL, LOCACAO) "
             "VALUES (GEN_ID(PRODUTO, 1), :C, :N, :CU, :M, :MI, :F, :E, 'P1')",
             {{"C", code}, {"N", name}, {"CU", cost}, {"M", cost * 7}, {"MI", minimum}, {"F", supplier}, {"E", stock}});
}

inline int count(TestShop& app, const QString& sql, const QVariantMap& params = {})
{
    return app.scalar(sql, params).toInt();
}

} // namespace zelmar::test
