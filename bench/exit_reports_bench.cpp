// Times the row preparation of the movement and list reports (exits by cost centre, client and supplier; the
// entry and exit listings; product, price, minimum-stock, count, validity and address lists) against their floor: plain statements
// written here that read the same rows and the product columns the report shows, read to the end in the same
// run, on a generated shop (LargeShop.h) with cost centres, clients and supplier links added. The periods are
// the generated ledger's last whole month and the whole ledger. Usage: exit_reports_bench [products] [ledger rows]

#include "LargeShop.h"

#include "data/Connection.h"
#include "data/UnitLogon.h"
#include "ledger/LedgerBalance.h"
#include "reports/definitions/AddressListRows.h"
#include "reports/definitions/ClientExitRows.h"
#include "reports/definitions/CostCentreExitRows.h"
#include "reports/definitions/CountSheetRows.h"
#include "reports/definitions/ExpiredValidityRows.h"
#include "reports/definitions/GeneralListRows.h"
#include "reports/definitions/LedgerListingRows.h"
#include "reports/definitions/MinimumStockRows.h"
#include "reports/definitions/SalePriceRows.h"
#include "reports/definitions/SupplierMovementRows.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>
#include <stdexcept>

using namespace zelmar;
using namespace zelmar::bench;
using namespace zelmar::reports;

namespace {

// The floors: the same rows and the product columns each report shows, in plain statements; where one groups
// a period's ledger rows, %1 marks the place of the ledger plan, and the fastest plan is the floor.
QString costCentreFloor(bool oneCostCentre)
{
    return QStringLiteral("SELECT S.CODIGO, S.SAIDA, P.NOME, P.UNIDADE, P.CLASSE, P.CUSTO FROM "
                          "(SELECT CODIGO, SUM(SAIDA) AS SAIDA FROM ESTFIC WHERE DATA BETWEEN :INICIO AND :FIM AND SAIDA > 0 ")
           + (oneCostCentre ? QStringLiteral("AND CCUSTO = :CCUSTO ") : QString())
           + QStringLiteral("GROUP BY CODIGO%1) S LEFT JOIN PRODUTOS P ON P.CODIGO = S.CODIGO");
}
const QString kClientFloor = QStringLiteral(
    "SELECT E.ID, E.CODIGO, E.DATA, E.HISTORICO, E.SAIDA, P.NOME, P.VALOR FROM ESTFIC E "
    "LEFT JOIN PRODUTOS P ON P.CODIGO = E.CODIGO WHERE E.CLIENTE = :CLIENTE AND E.DATA BETWEEN :INICIO AND :FIM");
const QString kSupplierFloor = QStringLiteral(
    "SELECT P.CODIGO, MIN(P.NOME), MIN(P.UNIDADE), MIN(P.CLASSE), MIN(P.CUSTO), SUM(E.ENTRADA), SUM(E.SAIDA) "
    "FROM FORNEPROD L JOIN PRODUTOS P ON P.CODIGO = L.PROD "
    "LEFT JOIN ESTFIC E ON E.CODIGO = L.PROD AND E.DATA BETWEEN :INICIO AND :FIM WHERE L.FORNE = :FORNE GROUP BY P.CODIGO");
// The period's rows of one side in the listing's order, each with its product's columns looked up as it goes.
QString listingFloor(const char* side)
{
    return QStringLiteral("SELECT E.CODIGO, E.DATA, E.VALOR, E.%1, P.NOME, P.LOCACAO FROM ESTFIC E "
                          "LEFT JOIN PRODUTOS P ON P.CODIGO = E.CODIGO WHERE E.DATA BETWEEN :INICIO AND :FIM AND E.%1 <> 0 "
                          "ORDER BY E.DATA, E.NFISCAL, E.ID")
        .arg(QLatin1String(side));
}
const QString kCountSheetFloor = QStringLiteral(
    "SELECT S.CODIGO, S.ENTRADAS, S.SAIDAS, P.REFERENCIA, P.NOME, P.COR, P.CLASSE, P.UNIDADE, P.LOCACAO, P.MINIMO, P.CUSTO "
    "FROM (SELECT CODIGO, SUM(ENTRADA) AS ENTRADAS, SUM(SAIDA) AS SAIDAS FROM ESTFIC WHERE DATA BETWEEN :INICIO AND :FIM "
    "GROUP BY CODIGO%1) S JOIN PRODUTOS P ON P.CODIGO = S.CODIGO");
const QString kExpiredFloorRewrite = QStringLiteral(
    "UPDATE PRODUTOS P SET ESTOQUE = (SELECT COALESCE(SUM(E.ENTRADA), 0) - COALESCE(SUM(E.SAIDA), 0) FROM ESTFIC E "
    "WHERE E.CODIGO = P.CODIGO) WHERE P.VALIDADE < :DATA");
const QString kExpiredFloorList = QStringLiteral(
    "SELECT CODIGO, NOME, UNIDADE, VALIDADE, ESTOQUE, CLASSE FROM PRODUTOS WHERE VALIDADE < :DATA AND ESTOQUE <> 0");

constexpr int kClients = 500;
constexpr int kCostCentres = 10;
constexpr int kSuppliers = 50;

// Cost centres and clients on the ledger rows, the partners themselves (in place of the generated shop's own),
// every product linked to its supplier, and validity dates through twice the ledger's span, so that about half
// have passed on its last day.
void addPartners(Connection& connection, const LedgerSpan& span)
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
        connection.execute(QStringLiteral("UPDATE PRODUTOS SET VALIDADE = DATEADD(MOD(ID, %1) DAY TO DATE '%2')")
                               .arg(2 * span.first.daysTo(span.last))
                               .arg(span.first.toString(Qt::ISODate)));
    });
    connection.execute(QStringLiteral("SET STATISTICS INDEX IDX_ESTFIC_DATA"));
}

// The raw floor: each statement prepared, run and every column of every row fetched, in one transaction.
void readAllOnce(Connection& connection, const QStringList& statements, const QVariantMap& params)
{
    QSqlDatabase db = connection.database();
    if (!db.transaction())
        throw std::runtime_error("no transaction");
    for (const QString& sql : statements) {
        QSqlQuery query = prepared(db, sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            if (sql.contains(u':' + it.key()))
                query.bindValue(u':' + it.key(), it.value());
        check(query.exec(), query);
        const int columns = query.record().count();
        while (query.next())
            for (int i = 0; i < columns; ++i)
                query.value(i);
        query.finish();
    }
    db.commit();
}

// The statements with each ledger plan written in; the best time of the fastest plan.
double readAll(Connection& connection, const QStringList& statements, const QVariantMap& params)
{
    if (!statements.join(QString()).contains(QStringLiteral("%1")))
        return best(3, [&] { readAllOnce(connection, statements, params); });
    return fastestPlan(3, statements.join(u'\n'), [&](const QString& written) {
        readAllOnce(connection, written.split(u'\n'), params);
    });
}

void compare(const char* path, const std::function<std::size_t()>& rows, Connection& connection,
             const QStringList& floorStatements, const QVariantMap& params = {})
{
    std::size_t count = 0;
    const double prepared = best(3, [&] { count = rows(); });
    const double floor = readAll(connection, floorStatements, params);
    report(path, prepared, floor, count);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runOnLargeShop(argc, argv, 20000, [](const LargeShopRun& shop) {
        Connection& connection = shop.connection;
        const LedgerSpan span = ledgerSpan(connection);
        addPartners(connection, span);
        const QDate first = ledgerStartDate();
        const QDate last = span.last;
        const QDate monthStart = span.monthStart;
        const QDate monthEnd = span.monthEnd;
        const QVariantMap longRange{{QStringLiteral("INICIO"), first}, {QStringLiteral("FIM"), last}};
        const QVariantMap oneMonth{{QStringLiteral("INICIO"), monthStart}, {QStringLiteral("FIM"), monthEnd}};
        const auto with = [](QVariantMap params, const QString& name, const QVariant& value) {
            params.insert(name, value);
            return params;
        };

        compare("cost centre: all, whole ledger", [&] {
            return readCostCentreExitRows(connection, first, last, 0, ValueBasis::Cost).size();
        }, connection, {costCentreFloor(false)}, longRange);
        compare("cost centre: one, whole ledger", [&] {
            return readCostCentreExitRows(connection, first, last, 3, ValueBasis::Cost).size();
        }, connection, {costCentreFloor(true)}, with(longRange, QStringLiteral("CCUSTO"), 3));
        compare("cost centre: one, one month", [&] {
            return readCostCentreExitRows(connection, monthStart, monthEnd, 3, ValueBasis::Cost).size();
        }, connection, {costCentreFloor(true)}, with(oneMonth, QStringLiteral("CCUSTO"), 3));
        compare("client: whole ledger", [&] {
            return readClientExitRows(connection, first, last, 17, ValueBasis::Sale).size();
        }, connection, {kClientFloor}, with(longRange, QStringLiteral("CLIENTE"), 17));
        compare("client: one month", [&] {
            return readClientExitRows(connection, monthStart, monthEnd, 17, ValueBasis::Sale).size();
        }, connection, {kClientFloor}, with(oneMonth, QStringLiteral("CLIENTE"), 17));
        compare("supplier: whole ledger", [&] {
            return readSupplierMovementRows(connection, first, last, 9, ValueBasis::Cost).size();
        }, connection, {kSupplierFloor}, with(longRange, QStringLiteral("FORNE"), 9));
        compare("entry listing: one month", [&] {
            return readLedgerListingRows(connection, {ListingSide::Entries, monthStart, monthEnd, std::nullopt}).size();
        }, connection, {listingFloor("ENTRADA")}, oneMonth);
        compare("exit listing: one month", [&] {
            return readLedgerListingRows(connection, {ListingSide::Exits, monthStart, monthEnd, std::nullopt}).size();
        }, connection, {listingFloor("SAIDA")}, oneMonth);
        compare("general list: all groups by name", [&] {
            return readGeneralListRows(connection, QStringLiteral("000000"), true).size();
        }, connection, {QStringLiteral("SELECT CODIGO, NOME, UNIDADE, CLASSE FROM PRODUTOS ORDER BY CLASSE, NOME, CODIGO")});
        compare("sale table: all groups", [&] {
            return readSalePriceRows(connection, QStringLiteral("000000")).size();
        }, connection, {QStringLiteral("SELECT CODIGO, REFERENCIA, NOME, UNIDADE, VALOR, CLASSE FROM PRODUTOS ORDER BY CLASSE, NOME, CODIGO")});
        connection.execute(QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = MOD(ID, 5)")); // a fifth of them below 2
        compare("minimum stock", [&] { return readMinimumStockRows(connection).size(); }, connection,
                {QStringLiteral("SELECT CODIGO, NOME, UNIDADE, ESTGERAL, MINIMO, CUSTO, CLASSE FROM PRODUTOS "
                                "WHERE ESTGERAL < MINIMO ORDER BY CLASSE, NOME, CODIGO")});
        compare("count sheet: all groups by name", [&] {
            return readCountSheetRows(connection, {QStringLiteral("000000"), true, true}, last).size();
        }, connection, {kCountSheetFloor}, longRange);
        const QDate checked = last;
        compare("validity: rewrite and list", [&] { return rewriteAndReadExpiredProducts(connection, checked).size(); },
                connection, {kExpiredFloorRewrite, kExpiredFloorList}, {{QStringLiteral("DATA"), checked}});
        compare("client addresses by name", [&] {
            return readAddressRows(connection, AddressBook::Clients, true).size();
        }, connection, {QStringLiteral("SELECT CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, FONE, FAX "
                                       "FROM CLIENTES ORDER BY NOME, CODIGO")});
    });
}
