/*
 * Sets up the Datasets over the master-data tables, along two main paths. Editable registers go
 * through openEditable, which adds a generator and a client-side sort by CODIGO; pick lists start
 * from newDataset and are made read-only. The company table takes neither path and is opened with
 * its table name alone. Settings are applied before open(), and the caller receives a Dataset that
 * is already open.
 */
#include "data/RegisterDatasets.h"

#include "data/Dataset.h"

namespace zelmar {

namespace {

// The register reads what its boxes show; the pickers what their grid shows.
const QString clientsInCodeOrder = QStringLiteral(
    "SELECT ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, FAX FROM CLIENTES ORDER BY CODIGO");
const QString suppliersInCodeOrder = QStringLiteral("Select * from Fornecedor\norder by codigo");
const QString clientsToPick = QStringLiteral("SELECT ID, CODIGO, NOME, CNPJ FROM CLIENTES ORDER BY CODIGO");
// The order by code does not decide what the operator sees: openSuppliersToPick sorts these rows
// by NOME.
const QString suppliersToPick = QStringLiteral("SELECT ID, CODIGO, NOME, CNPJ FROM FORNECEDOR ORDER BY CODIGO");

// Returned still closed, so that the caller can set the generator, the sort or read-only before
// opening it.
Dataset* newDataset(Connection& connection, const QString& table, const QString& sql, QObject* parent)
{
    auto* rows = new Dataset(connection, table, parent);
    rows->setSql(sql);
    return rows;
}

// Sorted by code on the client, whatever order the statement reads the rows in.
Dataset* openEditable(Connection& connection, const QString& table, const QString& sql, const QString& generator,
                      QObject* parent)
{
    Dataset* rows = newDataset(connection, table, sql, parent);
    // The generator's name cannot be derived from the table's: CLIENTES uses CLIENTE, FORNECEDOR
    // uses Forne and TIPOS uses Tipo.
    rows->setGenerator(generator);
    rows->setSort({QStringLiteral("CODIGO")});
    rows->open();
    return rows;
}

} // namespace

Dataset* openClients(Connection& connection, QObject* parent)
{
    return openEditable(connection, QStringLiteral("CLIENTES"), clientsInCodeOrder, QStringLiteral("CLIENTE"), parent);
}

Dataset* openSuppliers(Connection& connection, QObject* parent)
{
    return openEditable(connection, QStringLiteral("FORNECEDOR"), suppliersInCodeOrder, QStringLiteral("Forne"),
                        parent);
}

Dataset* openClientsToPick(Connection& connection, QObject* parent)
{
    Dataset* rows = newDataset(connection, QStringLiteral("CLIENTES"), clientsToPick, parent);
    rows->setReadOnly(true);
    rows->open();
    return rows;
}

Dataset* openSuppliersToPick(Connection& connection, QObject* parent)
{
    Dataset* rows = newDataset(connection, QStringLiteral("FORNECEDOR"), suppliersToPick, parent);
    rows->setReadOnly(true);
    rows->setSort({QStringLiteral("NOME")});
    rows->open();
    return rows;
}

Dataset* openGroups(Connection& connection, QObject* parent)
{
    // The statement has no ORDER BY, so the code order rests on the sort set in openEditable.
    return openEditable(connection, QStringLiteral("TIPOS"), QStringLiteral("SELECT ID, CODIGO, NOME FROM TIPOS"),
                        QStringLiteral("Tipo"), parent);
}

Dataset* openCostCentres(Connection& connection, QObject* parent)
{
    // Here too the order comes from the client-side sort alone.
    return openEditable(connection, QStringLiteral("GENERO"), QStringLiteral("Select * from Genero"),
                        QStringLiteral("Genero"), parent);
}

Dataset* openCompany(Connection& connection, QObject* parent)
{
    auto* rows = new Dataset(connection, QStringLiteral("EMPRESA"), parent);
    rows->open();
    return rows;
}

} // namespace zelmar
