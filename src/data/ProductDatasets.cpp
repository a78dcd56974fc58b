#include "data/ProductDatasets.h"

#include "data/Dataset.h"

namespace zelmar {

namespace {
Dataset* readOnly(Connection& connection, const QString& table, QObject* parent)
{
    auto* dataset = new Dataset(connection, table, parent);
    dataset->setReadOnly(true);
    return dataset;
}
} // namespace

Dataset* productsToEdit(Connection& connection, QObject* parent)
{
    auto* products = new Dataset(connection, QStringLiteral("PRODUTOS"), parent);
    products->setGenerator(QStringLiteral("PRODUTO"));
    products->setSort({QStringLiteral("CODIGO")});
    return products;
}

Dataset* supplierLinksOfProduct(Connection& connection, QObject* parent)
{
    auto* links = readOnly(connection, QStringLiteral("FORNEPROD"), parent);
    links->setSql(QStringLiteral("Select * from FORNEPROD where prod = :CODIGO"));
    return links;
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
    return readOnly(connection, QStringLiteral("TIPOS"), parent);
}

Dataset* suppliersToRead(Connection& connection, QObject* parent)
{
    return readOnly(connection, QStringLiteral("FORNECEDOR"), parent);
}

Dataset* productsToSearch(Connection& connection, QObject* parent)
{
    return readOnly(connection, QStringLiteral("PRODUTOS"), parent);
}

Dataset* allSupplierLinks(Connection& connection, QObject* parent)
{
    auto* links = new Dataset(connection, QStringLiteral("FORNEPROD"), parent);
    links->setSort({QStringLiteral("PROD"), QStringLiteral("FORNE")});
    return links;
}

} // namespace zelmar
