#pragma once

// Small shops for the period report tests: products and ledger rows written straight into a test database.

#include "reports/engine/ReportDocument.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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

template <typename T> QVariant orNull(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

inline void addProduct(TestApp& app, const ProductFixture& p)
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

inline void addLedger(TestApp& app, const LedgerFixture& r)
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

inline void addGroup(TestApp& app, int code, const QString& name)
{
    app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (GEN_ID(TIPO, 1), :C, :N)", {{"C", code}, {"N", name}});
}

inline QStringList allTexts(const reports::ReportDocument& document)
{
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts += document.pageTexts(page);
    return texts;
}

// The texts of the first line holding `first` (texts at the same height of the same page), left to right;
// empty when no text is `first`.
inline QStringList lineOf(const reports::ReportDocument& document, const QString& first)
{
    for (const reports::Page& page : document.pages)
        for (const reports::PageItem& item : page.items) {
            if (item.kind != reports::ItemKind::Text || page.view(item) != first)
                continue;
            std::vector<const reports::PageItem*> line;
            for (const reports::PageItem& other : page.items)
                if (other.kind == reports::ItemKind::Text && std::abs(other.y - item.y) < 0.5)
                    line.push_back(&other);
            std::sort(line.begin(), line.end(), [](auto* a, auto* b) { return a->x < b->x; });
            QStringList texts;
            for (const reports::PageItem* other : line)
                texts << page.text(*other);
            return texts;
        }
    return {};
}

} // namespace zelmar::test
