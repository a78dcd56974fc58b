/*
 * Writes the rows around a purchase order: suppliers, clients, cost centres, orders and their
 * items. The IDs are drawn from the database generators, and the rows are tied together by the
 * codes the caller passes instead. An order holds the supplier number it was given and an item
 * holds the order number, so a test passes the same number to both calls. Nothing here checks that
 * the other row exists.
 */
#pragma once

#include "support/TestShop.h"

#include <QString>

namespace zelmar::test {

inline void addSupplier(TestShop& app, int code, const QString& name)
{
    app.exec(
        QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CNPJ, ESTADUAL) "
                       "VALUES (GEN_ID(FORNE, 1), :C, :N, 'RUA DAS FLORES 10', 'SALVADOR', 'BA', '11.222.333/0001-44', "
                       "'123456')"),
        {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}});
}

inline void addClient(TestShop& app, int code, const QString& name)
{
    app.exec(QStringLiteral("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (GEN_ID(CLIENTE, 1), :C, :N)"),
             {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}});
}

// The name goes into the column GENERO, which shares its name with the table and the generator.
inline void addCostCentre(TestShop& app, int code, const QString& name)
{
    app.exec(QStringLiteral("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (GEN_ID(GENERO, 1), :C, :N)"),
             {{QStringLiteral("C"), code}, {QStringLiteral("N"), name}});
}

// Dates, term and remark are fixed, so orders differ only in number, supplier and ID.
inline void addOrder(TestShop& app, int number, int supplier)
{
    app.exec(
        QStringLiteral("INSERT INTO COMPRAS (ID, CODIGO, FORNE, DATA, ENTREGA, PRAZO, OBS) "
                       "VALUES (GEN_ID(COMPRAS, 1), :N, :F, '2024-03-01', '2024-03-15', '30 DIAS', 'ENTREGAR CEDO')"),
        {{QStringLiteral("N"), number}, {QStringLiteral("F"), supplier}});
}

// `order` is the number given to addOrder, not the generated ID of that row. The ipi and icm
// values are whole numbers.
inline void addOrderItem(TestShop& app, int order, const QString& code, double quantity, double cost, int ipi,
                         int icm = 0)
{
    app.exec(QStringLiteral("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) "
                            "VALUES (GEN_ID(PEDCOMPRAS, 1), :O, :C, :Q, :V, :I, :M)"),
             {{QStringLiteral("O"), order},
              {QStringLiteral("C"), code},
              {QStringLiteral("Q"), quantity},
              {QStringLiteral("V"), cost},
              {QStringLiteral("I"), ipi},
              {QStringLiteral("M"), icm}});
}

// A null or non-numeric result reads as 0, so the query should be one that yields a number, such
// as COUNT(*).
inline int countOf(TestShop& app, const QString& sql, const QVariantMap& params = {})
{
    return app.scalar(sql, params).toInt();
}

} // namespace zelmar::test
