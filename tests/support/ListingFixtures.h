/*
 * Fills a test database with the rows that listings read, then pulls the texts back out of a
 * rendered document. The row writers put together plain INSERT statements, and products and
 * partners also accept a map of further columns. IDs come from counters in this process or from
 * the caller, not from the database generators. On the reading side, one helper picks a single
 * printed line by its height on a page and the other collects the texts of all pages.
 */
#pragma once

// Small shops for the movement and list report tests: products, ledger rows, partners and links written
// straight into a test database, and readers of the rendered pages.

#include "reports/definitions/ListingParts.h"
#include "reports/engine/ReportDocument.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zelmar::test {

// The page header of the movement and list layout tests: the company and the moment of printing.
inline const reports::ListingHeader kHeader{{"LOJA DO ZÉ", "RUA A, 1", "SALVADOR", "BA", "12.345.678/0001-90", ""},
                                            QDateTime(QDate(2026, 12, 16), QTime(15, 38, 54))};

struct ProductFixture {
    QString code;
    QString name;
    QString group;
    double cost = 0;
    double sale = 0;
    double average = 0;
};

// The columns in `more` are merged over the defaults and win where both name one: passing UNIDADE
// as CX replaces UN, and passing an ID replaces the counted one. The INSERT is built from the
// merged map, so further columns need no change here.
inline void addProduct(TestApp& app, const ProductFixture& p, const QVariantMap& more = {})
{
    // One counter serves the whole process and does not restart with a new database, so tests must
    // not expect a product to have a particular ID.
    static int id = 0;
    QVariantMap values{{"ID", ++id}, {"CODIGO", p.code}, {"NOME", p.name}, {"CLASSE", p.group}, {"CUSTO", p.cost},
                       {"VALOR", p.sale}, {"MEDIO", p.average}, {"UNIDADE", "UN"}};
    values.insert(more);
    QStringList columns = values.keys();
    QStringList params;
    // Built from the same sorted key list as the column names, which keeps each placeholder in
    // step with its column.
    for (const QString& column : columns)
        params << ":" + column;
    app.exec("INSERT INTO PRODUTOS (" + columns.join(", ") + ") VALUES (" + params.join(", ") + ")", values);
}

struct LedgerFixture {
    QString code;
    QDate date;
    QVariant entries;
    QVariant exits;
    QVariant client = {};
    QVariant costCentre = {};
    QString history = QStringLiteral("MOVIMENTO");
};

inline void addLedgerRow(TestApp& app, const LedgerFixture& row)
{
    static int id = 0;
    app.exec("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, CLIENTE, CCUSTO) "
             "VALUES (:ID, :CODIGO, :DATA, :HISTORICO, :ENTRADA, :SAIDA, :CLIENTE, :CCUSTO)",
             {{"ID", ++id}, {"CODIGO", row.code}, {"DATA", row.date}, {"HISTORICO", row.history},
              {"ENTRADA", row.entries}, {"SAIDA", row.exits}, {"CLIENTE", row.client}, {"CCUSTO", row.costCentre}});
}

// A null that still has the type double, for a quantity left empty, such as the exits of a row
// that only has entries.
inline QVariant none() { return QVariant(QMetaType::fromType<double>()); }

// The code doubles as the row's ID.
inline void addGroup(TestApp& app, int code, const QString& name)
{
    app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (:ID, :CODIGO, :NOME)", {{"ID", code}, {"CODIGO", code}, {"NOME", name}});
}

inline void addCostCentre(TestApp& app, int id, int code, const QString& name)
{
    app.exec("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (:ID, :CODIGO, :GENERO)", {{"ID", id}, {"CODIGO", code}, {"GENERO", name}});
}

// The table name is joined into the SQL because an identifier cannot be bound as a parameter; the
// values are bound. As with products, a column in `more` replaces the default of the same name.
inline void addPartner(TestApp& app, const QString& table, int id, int code, const QString& name, const QVariantMap& more = {})
{
    QVariantMap values{{"ID", id}, {"CODIGO", code}, {"NOME", name}};
    values.insert(more);
    QStringList params;
    for (const QString& column : values.keys())
        params << ":" + column;
    app.exec("INSERT INTO " + table + " (" + values.keys().join(", ") + ") VALUES (" + params.join(", ") + ")", values);
}

inline void linkSupplier(TestApp& app, int id, int supplier, const QString& product)
{
    app.exec("INSERT INTO FORNEPROD (ID, FORNE, PROD) VALUES (:ID, :FORNE, :PROD)", {{"ID", id}, {"FORNE", supplier}, {"PROD", product}});
}

// The texts of a band line: the page's texts that stand at this height, left to right.
inline QStringList textsAt(const reports::ReportDocument& document, int page, double y, double tolerance = 0.05)
{
    const reports::Page& sheet = document.pages.at(page);
    std::vector<const reports::PageItem*> items;
    // The comparison is strict: with y = 10 and the default tolerance, a text at 10.04 belongs to
    // the line and one at 10.06 does not.
    for (const reports::PageItem& item : sheet.items)
        if (item.kind == reports::ItemKind::Text && qAbs(item.y - y) < tolerance)
            items.push_back(&item);
    // Items may be stored in another order than they read, so they are sorted by x; the stable
    // sort leaves texts with the same x in page order.
    std::ranges::stable_sort(items, [](const auto* a, const auto* b) { return a->x < b->x; });
    QStringList texts;
    for (const auto* item : items)
        texts << sheet.text(*item);
    return texts;
}

// Every text of the document, page after page.
inline QStringList documentTexts(const reports::ReportDocument& document)
{
    QStringList texts;
    for (int page = 0; page < document.pageCount(); ++page)
        texts << document.pageTexts(page);
    return texts;
}

} // namespace zelmar::test
