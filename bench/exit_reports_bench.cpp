// Times the row preparation of the movement and list reports (exits by cost centre, client and supplier;
// product, price, minimum-stock, count, validity and address lists) against the raw statement each stands on,
// read to the end in the same run, on a generated shop (LargeShop.h) with cost centres, clients and supplier
// links added. Usage: exit_reports_bench [products] [ledger rows]

#include "LargeShop.h"

#include "data/Connection.h"
#include "data/UnitLogon.h"
#include "ledger/ExpiredStock.h"
#include "reports/AddressListRows.h"
#include "reports/ClientExitRows.h"
#include "reports/CostCentreExitRows.h"
#include "reports/CountSheetRows.h"
#include "reports/ExpiredValidityRows.h"
#include "reports/GeneralListRows.h"
#include "reports/MinimumStockRows.h"
#include "reports/SalePriceRows.h"
#include "reports/SupplierMovementRows.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

using namespace zelmar;
using namespace zelmar::bench;
using namespace zelmar::reports;

namespace {

// A client's ledger rows of a period, without their products.
const QString kClientRows = QStringLiteral("SELECT ID, CODIGO, DATA, HISTORICO, SAIDA FROM ESTFIC "
                                           "WHERE CLIENTE = :CLIENTE AND DATA BETWEEN :INICIO AND :FIM ORDER BY DATA, ID");

constexpr int kClients = 500;
constexpr int kCostCentres = 10;
constexpr int kSuppliers = 50;

// Cost centres and clients on the ledger rows, the partners themselves (in place of the generated shop's own),
// every product linked to its supplier, and validity dates of which about half have passed.
void addPartners(Connection& connection)
{
    connection.inTransaction([&] {
        for (const char* table : {"GENERO", "CLIENTES", "FORNECEDOR", "TIPOS", "FORNEPROD"})
            connection.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        connection.execute(QStringLiteral("UPDATE ESTFIC SET CCUSTO = MOD(ID, %1) + 1, CLIENTE = MOD(ID * 7, %2) + 1")
                               .arg(kCostCentres)
                               .arg(kClients));
        for (int i = 1; i <= kCostCentres; ++i)
            connection.execute(QStringLiteral("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (%1, %1, 'CENTRO %1')").arg(i));
        for (int i = 1; i <= kClients; ++i)
            connection.execute(QStringLiteral("INSERT INTO CLIENTES (ID, CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, FONE) "
                                              "VALUES (%1, %1, 'CLIENTE %1', 'RUA %1', 'SALVADOR', 'BA', '40000-000', '71 3333-0000')")
                                   .arg(i));
        for (int i = 1; i <= kSuppliers; ++i)
            connection.execute(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME, ENDERECO, CIDADE) "
                                              "VALUES (%1, %1, 'FORNECEDOR %1', 'AV %1', 'FEIRA')").arg(i));
        for (int i = 0; i < 40; ++i)
            connection.execute(QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (%1, %2, 'GRUPO %2')").arg(i + 1).arg(i));
        connection.execute(QStringLiteral("INSERT INTO FORNEPROD (ID, FORNE, PROD) SELECT ID, FORNECEDOR, CODIGO FROM PRODUTOS"));
        connection.execute(QStringLiteral("UPDATE PRODUTOS SET VALIDADE = DATEADD(MOD(ID, 4000) DAY TO DATE '2020-01-01')"));
    });
    connection.execute(QStringLiteral("SET STATISTICS INDEX IDX_ESTFIC_DATA"));
}

// The raw floor: the statement prepared, run and every column of every row fetched.
void readAll(Connection& connection, const QString& sql, const QVariantMap& params)
{
    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    check(query.prepare(sql), query);
    for (auto it = params.begin(); it != params.end(); ++it)
        query.bindValue(u':' + it.key(), it.value());
    check(query.exec(), query);
    const int columns = query.record().count();
    while (query.next())
        for (int i = 0; i < columns; ++i)
            query.value(i);
    query.finish();
}

void compare(const char* path, const std::function<std::size_t()>& rows, Connection& connection, const QString& sql,
             const QVariantMap& params = {})
{
    std::size_t count = 0;
    const double prepared = best(3, [&] { count = rows(); });
    const double floor = best(3, [&] { readAll(connection, sql, params); });
    report(path, prepared, floor);
    std::printf("%-44s %zu rows\n", "", count);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runOnLargeShop(argc, argv, 20000, [](const LargeShopRun& shop) {
        Connection& connection = shop.connection;
        addPartners(connection);
        const QDate first(2001, 1, 1);
        const QDate last(2026, 12, 31);
        const QDate monthStart(2015, 3, 1);
        const QDate monthEnd(2015, 3, 31);
        const QVariantMap longRange{{QStringLiteral("INICIO"), first}, {QStringLiteral("FIM"), last}};
        const QVariantMap oneMonth{{QStringLiteral("INICIO"), monthStart}, {QStringLiteral("FIM"), monthEnd}};
        const auto with = [](QVariantMap params, const QString& name, const QVariant& value) {
            params.insert(name, value);
            return params;
        };

        compare("cost centre: all, whole ledger", [&] {
            return readCostCentreExitRows(connection, first, last, 0, ValueBasis::Cost).size();
        }, connection, costCentreExitSumsSql(false), longRange);
        compare("cost centre: one, whole ledger", [&] {
            return readCostCentreExitRows(connection, first, last, 3, ValueBasis::Cost).size();
        }, connection, costCentreExitSumsSql(true), with(longRange, QStringLiteral("CCUSTO"), 3));
        compare("cost centre: one, one month", [&] {
            return readCostCentreExitRows(connection, monthStart, monthEnd, 3, ValueBasis::Cost).size();
        }, connection, costCentreExitSumsSql(true), with(oneMonth, QStringLiteral("CCUSTO"), 3));
        compare("client: whole ledger", [&] {
            return readClientExitRows(connection, first, last, 17, ValueBasis::Sale).size();
        }, connection, kClientRows, with(longRange, QStringLiteral("CLIENTE"), 17));
        compare("client: one month", [&] {
            return readClientExitRows(connection, monthStart, monthEnd, 17, ValueBasis::Sale).size();
        }, connection, kClientRows, with(oneMonth, QStringLiteral("CLIENTE"), 17));
        compare("supplier: whole ledger", [&] {
            return readSupplierMovementRows(connection, first, last, 9, ValueBasis::Cost).size();
        }, connection, supplierMovementSql(), with(longRange, QStringLiteral("FORNE"), 9));
        compare("general list: all groups by name", [&] {
            return readGeneralListRows(connection, QStringLiteral("000000"), true).size();
        }, connection, QStringLiteral("SELECT CODIGO, NOME, UNIDADE, CLASSE FROM PRODUTOS ORDER BY CLASSE, NOME, CODIGO"));
        compare("sale table: all groups", [&] {
            return readSalePriceRows(connection, QStringLiteral("000000")).size();
        }, connection, QStringLiteral("SELECT CODIGO, REFERENCIA, NOME, UNIDADE, VALOR, CLASSE FROM PRODUTOS ORDER BY CLASSE, NOME, CODIGO"));
        connection.execute(QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = MOD(ID, 5)")); // a fifth of them below 2
        compare("minimum stock", [&] { return readMinimumStockRows(connection).size(); }, connection,
                QStringLiteral("SELECT CODIGO, NOME, UNIDADE, ESTGERAL, MINIMO, CUSTO, CLASSE FROM PRODUTOS "
                               "WHERE ESTGERAL < MINIMO ORDER BY CLASSE, NOME, CODIGO"));
        compare("count sheet: all groups by name", [&] {
            return readCountSheetRows(connection, {QStringLiteral("000000"), true, true}, QDate::currentDate()).size();
        }, connection, countSheetBalancesSql(),
                {{QStringLiteral("INICIO"), first}, {QStringLiteral("FIM"), QDate::currentDate()}});
        const QDate checked(2025, 6, 1);
        compare("validity: rewrite and list", [&] { return rewriteAndReadExpiredProducts(connection, checked).size(); },
                connection, rewriteExpiredStockSql(), {{QStringLiteral("DATA"), checked}});
        compare("client addresses by name", [&] {
            return readAddressRows(connection, AddressBook::Clients, true).size();
        }, connection, QStringLiteral("SELECT CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, FONE, FAX "
                                      "FROM CLIENTES ORDER BY NOME, CODIGO"));
    });
}
