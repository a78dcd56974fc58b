/*
 * Supplies the data for checking which tables a reset empties. A test seeds the shop, takes
 * rowCounts, runs the reset and compares the new counts with countsWithout applied to the first
 * ones. The two table lists decide what is counted, so a table missing from both goes unnoticed.
 * Seeding uses fixed IDs and expects a database that does not hold those rows yet.
 */
#pragma once

#include "support/ProductRows.h"
#include "support/TestShop.h"

#include <QMap>
#include <QStringList>

namespace zelmar::test {

// Every table the reset may empty, and those it must leave alone.
inline QStringList resetTables()
{
    return {"PRODUTOS", "ESTFIC", "NFERECEBIDA", "FORNEITEM", "COMPRAS", "COMPPED", "CLIENTES", "FORNECEDOR",
            "FORNEPROD"};
}
inline QStringList keptTables() { return {"FOTOS", "KITMASTER", "KITPROD", "TIPOS", "GENERO", "EMPRESA", "TESSINA", "LOGS"}; }

// A shop with two rows in every table the reset knows of, and one in each it leaves alone.
inline void seedShop(TestShop& app)
{
    // The stock figures match the ledger rows below: an entry of 10 gives 10, and an exit of 4
    // with no entry gives -4.
    addProduct(app, {{"CODIGO", "000001"}, {"ESTGERAL", 10.0}, {"MEDIO", 2.0}, {"CUSTO", 3.0}, {"FORNECEDOR", 1}});
    addProduct(app, {{"CODIGO", "000002"}, {"ESTGERAL", -4.0}, {"MEDIO", 5.0}, {"CUSTO", 6.0}});
    addLedgerRow(app, "000001", QDate(2024, 1, 2), 10);
    addLedgerRow(app, "000002", QDate(2024, 1, 3), 0, 4);
    for (int id = 1; id <= 2; ++id) {
        const QVariantMap key{{"ID", id}};
        // The one bound value fills both ID and CODIGO, so the orders are numbered 1 and 2 and the
        // items below point to them through CODPED.
        app.exec("INSERT INTO COMPRAS (ID, CODIGO) VALUES (:ID, :ID)", key);
        app.exec("INSERT INTO COMPPED (ID, CODPED, CODIGO) VALUES (:ID, :ID, '000001')", key);
        app.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (:ID, :ID, 'CLIENTE')", key);
        app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (:ID, :ID, 'FORNECEDOR')", key);
        app.exec("INSERT INTO FORNEPROD (ID, FORNE, PROD) VALUES (:ID, :ID, '000001')", key);
        app.exec("INSERT INTO FORNEITEM (FORNE, ITEM, PROD) VALUES (:ID, 'A-1', '000001')", key);
        // Both rows share the key K and differ by ITEM.
        app.exec("INSERT INTO NFERECEBIDA (CHAVE, ITEM, DATA, ESTFIC) VALUES ('K', :ID, '2024-01-02', 1)", key);
    }
    app.exec("INSERT INTO FOTOS (ID, CODIGO) VALUES (1, '000001')");
    app.exec("INSERT INTO KITMASTER (ID, CODIGO, NOME) VALUES (1, 'K1', 'KIT')");
    app.exec("INSERT INTO KITPROD (ID, CODIGO, CODPROD, QUANT) VALUES (1, 'K1', '000001', 1)");
    app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 1, 'GRUPO')");
    app.exec("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (1, 1, 'CENTRO')");
    // The database may already hold a company row; adding one only when there is none avoids a
    // second.
    if (app.scalar("SELECT COUNT(*) FROM EMPRESA").toInt() == 0)
        app.exec("INSERT INTO EMPRESA (EMPRESA) VALUES ('LOJA')");
    // Without a WHERE clause this reaches the row whether it was just added or already there.
    app.exec("UPDATE EMPRESA SET SCL5 = 41");
    app.exec("INSERT INTO LOGS (ID, DATA, HISTORICO, USUARIO) VALUES (900001, '01/01/24 10:00', 'ENTROU', 'TESSINA')");
}

// How many rows each table holds.
inline QMap<QString, int> rowCounts(TestShop& app)
{
    QMap<QString, int> counts;
    for (const QString& table : resetTables() + keptTables())
        counts[table] = app.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    return counts;
}

// The tables as seeded, with the named ones empty.
inline QMap<QString, int> countsWithout(QMap<QString, int> counts, const QStringList& emptied)
{
    // The map was passed by value, so the caller's counts stay as they were. A name that was never
    // counted is added with 0, which makes the result differ from any rowCounts map.
    for (const QString& table : emptied)
        counts[table] = 0;
    return counts;
}

} // namespace zelmar::test
