/*
 * Writes products, ledger rows and groups through the SQL call of a TestShop, each product and
 * ledger row described by a struct whose defaults a test overrides where it matters. Stock and
 * average cost are stored as given and are not worked out here from the ledger rows, so a test
 * that needs the two to agree must pass matching numbers. Row IDs come from the database
 * generators, while a ledger row names its product by code.
 */
#pragma once

// Small shops for the period tests: products, groups and ledger rows written straight into a test database.

#include "support/TestShop.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace zelmar::test {

struct ProductFixture {
    QString code;
    QString name = QStringLiteral("PRODUTO");
    QString group = QStringLiteral("000001"); // CLASSE
    double cost = 0;                          // CUSTO
    double sale = 0;                          // VALOR
    double average = 0;                       // MEDIO
    double stock = 0;                         // ESTGERAL
    QString unit = QStringLiteral("UN");
    QString location = {};
    bool named = true; // false leaves NOME unset
};

// An optional left empty is stored as NULL, which is not the same row as one holding zero: entry =
// 0.0 writes 0 to ENTRADA, no entry at all writes NULL.
struct LedgerFixture {
    QString code;
    std::optional<QDate> date;
    std::optional<double> entry = {};
    std::optional<double> exit = {};
    double value = 0;
    std::optional<int> invoice = {};  // NFISCAL
    std::optional<int> supplier = {}; // PEDIDO
    std::optional<int> client = {};
    std::optional<int> costCentre = {};
    QString history = QStringLiteral("MOVIMENTO");
};

// The empty case gives an invalid QVariant, which carries no type either.
template <typename T> QVariant orNull(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

inline void addProduct(TestShop& app, const ProductFixture& p)
{
    app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME, CLASSE, CUSTO, VALOR, MEDIO, ESTGERAL, UNIDADE, LOCACAO, NCM, "
             "IMPFISCAL, REFERENCIA) VALUES (GEN_ID(PRODUTO, 1), :C, :N, :G, :CU, :V, :M, :E, :U, :L, '1234567890', "
             "'T18', 'REF')",
             {{"C", p.code},
              {"N", p.named ? QVariant(p.name) : QVariant()},
              {"G", p.group},
              {"CU", p.cost},
              {"V", p.sale},
              {"M", p.average},
              {"E", p.stock},
              {"U", p.unit},
              {"L", p.location}});
}

inline void addLedger(TestShop& app, const LedgerFixture& r)
{
    app.exec(
        "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, VALOR, NFISCAL, PEDIDO, CLIENTE, CCUSTO) "
        "VALUES (GEN_ID(ESTFIC, 1), :C, :D, :H, :E, :S, :V, :NF, :P, :CL, :CC)",
        {{"C", r.code},
         {"D", orNull(r.date)},
         {"H", r.history},
         {"E", orNull(r.entry)},
         {"S", orNull(r.exit)},
         {"V", r.value},
         {"NF", orNull(r.invoice)},
         {"P", orNull(r.supplier)},
         {"CL", orNull(r.client)},
         {"CC", orNull(r.costCentre)}});
}

// The code is a number here, while a product names its group as text in CLASSE, 000001 by default.
inline void addGroup(TestShop& app, int code, const QString& name)
{
    app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (GEN_ID(TIPO, 1), :C, :N)", {{"C", code}, {"N", name}});
}

} // namespace zelmar::test
