#pragma once

// A small shop's database for the backup, restore and import tests: products, their ledger through the posting
// service, and the way to read the database back.
#include "data/Connection.h"
#include "ledger/StockPosting.h"
#include "support/Attachments.h"

#include <QDate>
#include <QFile>
#include <QStringList>

namespace zelmar::test {

inline void addProduct(Connection& connection, int id, const QString& code, const QString& name)
{
    connection.execute(QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO) "
                                      "VALUES (:ID, :CODIGO, :NOME, 0, 0)"),
                       {{QStringLiteral("ID"), id}, {QStringLiteral("CODIGO"), code}, {QStringLiteral("NOME"), name}});
}

inline void postMovement(Connection& connection, const QString& code, PostingKind kind, double quantity,
                         const QString& history)
{
    PostingRequest request;
    request.kind = kind;
    request.productCode = code;
    request.date = QDate(2026, 12, 1);
    request.history = history;
    request.quantity = quantity;
    request.unitCost = 2.5;
    StockPosting(connection).post(request);
}

// Three products with entries and exits, and one without movements.
inline const QStringList& shopProducts()
{
    static const QStringList codes{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000003"),
                                   QStringLiteral("000004")};
    return codes;
}

inline void fillShop(Connection& connection)
{
    for (int i = 0; i < shopProducts().size(); ++i)
        addProduct(connection, i + 1, shopProducts()[i], QStringLiteral("PRODUTO %1").arg(i + 1));
    for (int i = 0; i < 3; ++i) {
        postMovement(connection, shopProducts()[i], PostingKind::Entry, 10.0 + i, QStringLiteral("COMPRA"));
        postMovement(connection, shopProducts()[i], PostingKind::Exit, 1.5 * (i + 1), QStringLiteral("VENDA"));
    }
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zelmar::test
