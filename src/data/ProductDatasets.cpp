/*
 * Prepares the datasets of the product windows and reads chosen columns of one product directly.
 * The factories set the statement and, where rows are added, the generator, then return the
 * dataset unopened; for a statement with a parameter the caller gives its value before opening.
 * Pick lists and one product's supplier links go through readOnly, while products, photos and the
 * full link list stay editable.
 */
#include "data/ProductDatasets.h"

#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/Dataset.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelmar {

namespace {
// The table name goes to the dataset apart from the statement, so the two must name the same
// table.
Dataset* readOnly(Connection& connection, const QString& table, const QString& sql, QObject* parent)
{
    auto* dataset = new Dataset(connection, table, parent);
    dataset->setSql(sql);
    dataset->setReadOnly(true);
    return dataset;
}

// What the register shows, edits, clones and checks; the complement text and the movement totals kept on the
// row are left to the windows that need them.
const QString registerColumns = QStringLiteral(
    "SELECT ID, CODIGO, NOME, REFERENCIA, CLASSE, EXTENDIDA, COR, NCM, UNIDADE, MINIMO, MAXIMO, IMPFISCAL, IPI, "
    "LOCACAO, GARANTIA, VALIDADE, NUMERO, CUSTO, VALOR, MEMO, MEDIO, ESTGERAL, FORNECEDOR FROM PRODUTOS");
} // namespace

Dataset* productToEdit(Connection& connection, QObject* parent)
{
    auto* product = new Dataset(connection, QStringLiteral("PRODUTOS"), parent);
    // registerColumns ends right after the table name, so a WHERE can be appended; a clause added
    // to the constant would break this statement.
    product->setSql(registerColumns + QStringLiteral(" WHERE ID = :ID"));
    product->setGenerator(QStringLiteral("PRODUTO"));
    return product;
}

std::optional<QVariantMap> productColumnsByCode(Connection& connection, const QString& code, const QStringList& columns)
{
    // Column names cannot be bound, so they are joined into the statement: they must be fixed
    // names and the list must not be empty. With ID as the second sort key, the lowest ID wins
    // among rows of the same code.
    QSqlQuery row =
        connection.execute(QStringLiteral("SELECT FIRST 1 %1 FROM PRODUTOS WHERE CODIGO = :CODIGO ORDER BY CODIGO, ID")
                               .arg(columns.join(QStringLiteral(", "))),
                           {{QStringLiteral("CODIGO"), code}});
    // next() returns false both for no row and for a failed fetch; only lastError tells them
    // apart, and a failure must not pass for a missing product.
    if (!row.next()) {
        if (row.lastError().isValid())
            throw DatabaseError::from(row.lastError());
        return std::nullopt;
    }
    QVariantMap values;
    // Position i in the row is position i in the list, so the keys are spelled exactly as the
    // caller passed them.
    for (int i = 0; i < columns.size(); ++i)
        values[columns[i]] = row.value(i);
    row.finish();
    return values;
}

Dataset* supplierLinksOfProduct(Connection& connection, QObject* parent)
{
    // The product's code is in PROD here, though the parameter is called CODIGO as in
    // photosOfProduct.
    return readOnly(connection, QStringLiteral("FORNEPROD"),
                    QStringLiteral("SELECT ID, FORNE, NOME FROM FORNEPROD WHERE PROD = :CODIGO"), parent);
}

Dataset* photosOfProduct(Connection& connection, QObject* parent)
{
    auto* photos = new Dataset(connection, QStringLiteral("FOTOS"), parent);
    photos->setSql(QStringLiteral("SELECT * FROM FOTOS WHERE CODIGO = :CODIGO"));
    photos->setGenerator(QStringLiteral("FOTO"));
    return photos;
}

Dataset* groupsToRead(Connection& connection, QObject* parent)
{
    return readOnly(connection, QStringLiteral("TIPOS"), QStringLiteral("SELECT ID, CODIGO, NOME FROM TIPOS"), parent);
}

Dataset* suppliersToRead(Connection& connection, QObject* parent)
{
    return readOnly(connection, QStringLiteral("FORNECEDOR"), QStringLiteral("SELECT ID, CODIGO, NOME FROM FORNECEDOR"),
                    parent);
}

Dataset* allSupplierLinks(Connection& connection, QObject* parent)
{
    auto* links = new Dataset(connection, QStringLiteral("FORNEPROD"), parent);
    // ID is selected so that a link can be told from others with the same supplier and product,
    // and PROD and FORNE because the sort uses them.
    links->setSql(QStringLiteral("SELECT ID, FORNE, PROD, NOME FROM FORNEPROD"));
    links->setSort({QStringLiteral("PROD"), QStringLiteral("FORNE")});
    return links;
}

} // namespace zelmar
