/*
 * Keeps purchase orders in two tables: COMPRAS holds the headers and COMPPED the items, tied by
 * the order number (COMPPED.CODPED = COMPRAS.CODIGO) and not by COMPRAS.ID. A new order first
 * draws its number from the company row, then has its header posted through a Dataset; items are
 * written by plain statements on the connection. An item waits while its RECEBIDO is NULL, and
 * receiving it stores the ledger row's ID there. The receipt that leaves no item waiting deletes
 * the order, so a missing header also means an order received in full.
 */
#include "data/PurchaseOrders.h"

#include "core/ZelmarError.h"
#include "data/ConflictRetry.h"
#include "data/Connection.h"
#include "data/DatabaseError.h"
#include "data/Dataset.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zelmar {

namespace {

// Bound handed to retryingConflicts. Each attempt is a whole drawOnce transaction, so a retry
// reads SCL5 afresh instead of reusing the number that lost.
constexpr int kNumberAttempts = 50;

// The driver may report a failure only when a row is fetched.
void requireFetched(const QSqlQuery& query)
{
    // next() returns false at the end of the rows and on a failed fetch alike; without this check
    // a broken read would pass for a missing row or a shorter list.
    if (query.lastError().isValid())
        throw DatabaseError::from(query.lastError());
}

// The keys are the placeholders that the INSERT and the UPDATE of COMPPED share, so a renamed key
// must change in both. The callers add ID, and the INSERT adds CODPED as well.
QVariantMap itemParams(const OrderItemValues& values)
{
    return {{QStringLiteral("CODIGO"), values.code},
            {QStringLiteral("QUANT"), values.quantity},
            {QStringLiteral("CUSTO"), values.cost},
            {QStringLiteral("ICM"), values.icm},
            {QStringLiteral("IPI"), values.ipi}};
}

int drawOnce(Connection& connection)
{
    return connection.inTransaction([&] {
        // The lock lasts until the transaction ends, so no other workstation can change SCL5
        // between this read and the update below.
        QSqlQuery company = connection.execute(QStringLiteral("SELECT SCL5 FROM EMPRESA ROWS 1 WITH LOCK"));
        const bool found = company.next();
        requireFetched(company);
        if (!found)
            throw ZelmarError(QStringLiteral("Não há o registro da empresa, que guarda a numeração dos pedidos."));
        // A NULL SCL5 converts to 0, so numbering starts at 1; a stored 41 gives 42.
        const int number = company.value(0).toInt() + 1;
        company.finish();
        // There is no WHERE because EMPRESA is taken to hold a single row.
        connection.execute(QStringLiteral("UPDATE EMPRESA SET SCL5 = :SCL5"), {{QStringLiteral("SCL5"), number}});
        return number;
    });
}

} // namespace

Dataset* ordersToEdit(Connection& connection, QObject* parent)
{
    auto* orders = new Dataset(connection, QStringLiteral("COMPRAS"), parent);
    orders->setSql(QStringLiteral("SELECT ID, CODIGO, FORNE, DATA, ENTREGA, PRAZO, OBS FROM COMPRAS ORDER BY ID"));
    // The generator serves ID only; the order number in CODIGO comes from drawOrderNumber.
    orders->setGenerator(QStringLiteral("Compras"));
    return orders;
}

Dataset* ordersToPick(Connection& connection, QObject* parent)
{
    auto* orders = new Dataset(connection, QStringLiteral("COMPRAS"), parent);
    // FORNE is not read here; orderSupplier fetches it for the order picked.
    orders->setSql(QStringLiteral("SELECT ID, CODIGO, DATA, OBS FROM COMPRAS ORDER BY ID"));
    orders->setReadOnly(true);
    orders->open();
    return orders;
}

int drawOrderNumber(Connection& connection)
{
    // Another workstation drew a number meanwhile: draw again after its commit.
    return retryingConflicts(kNumberAttempts, [&](int) { return drawOnce(connection); });
}

int appendNewOrder(Connection& connection, Dataset& orders)
{
    // Drawn before the row is appended, so a failed draw leaves no unfinished row in `orders`.
    const int number = drawOrderNumber(connection);
    orders.append();
    orders.setValue(QStringLiteral("CODIGO"), number);
    try {
        orders.post();
    } catch (const ZelmarError&) {
        orders.cancel();
        throw;
    }
    return number;
}

std::optional<int> orderSupplier(Connection& connection, int orderNumber)
{
    QSqlQuery order = connection.execute(QStringLiteral("SELECT FIRST 1 FORNE FROM COMPRAS WHERE CODIGO = :CODIGO"),
                                         {{QStringLiteral("CODIGO"), orderNumber}});
    std::optional<int> supplier;
    if (order.next())
        supplier = order.value(0).toInt();
    requireFetched(order);
    order.finish();
    return supplier;
}

std::vector<OrderItem> readOrderItems(Connection& connection, int orderNumber)
{
    // Name and unit come from subqueries limited to one row instead of a join: a code that two
    // products share does not double the item, and an item whose product is gone is still listed,
    // with both texts empty.
    QSqlQuery query = connection.execute(
        QStringLiteral("SELECT I.ID, I.CODIGO, I.QUANT, I.CUSTO, I.IPI, I.ICM, "
                       "(SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = I.CODIGO), "
                       "(SELECT FIRST 1 P.UNIDADE FROM PRODUTOS P WHERE P.CODIGO = I.CODIGO) "
                       "FROM COMPPED I WHERE I.CODPED = :CODPED AND I.RECEBIDO IS NULL ORDER BY I.ID"),
        {{QStringLiteral("CODPED"), orderNumber}});
    std::vector<OrderItem> items;
    // Columns are read by position and the fields are filled in another order: 6 and 7 are the two
    // subqueries, 4 is IPI and 5 is ICM. A NULL number becomes 0.
    while (query.next())
        items.push_back({.id = query.value(0).toInt(),
                         .code = query.value(1).toString(),
                         .name = query.value(6).toString(),
                         .unit = query.value(7).toString(),
                         .quantity = query.value(2).toDouble(),
                         .cost = query.value(3).toDouble(),
                         .ipi = query.value(4).toInt(),
                         .icm = query.value(5).toInt()});
    requireFetched(query);
    query.finish();
    return items;
}

int receivedItemCount(Connection& connection, int orderNumber)
{
    // An order number that does not exist also gives 0.
    return connection
        .scalar(QStringLiteral("SELECT COUNT(*) FROM COMPPED WHERE CODPED = :CODPED AND RECEBIDO IS NOT NULL"),
                {{QStringLiteral("CODPED"), orderNumber}})
        .toInt();
}

void receiveOrderItem(Connection& connection, int orderNumber, int itemId, int ledgerId)
{
    const QVariantMap number{{QStringLiteral("CODIGO"), orderNumber}};
    QSqlQuery header =
        connection.execute(QStringLiteral("SELECT ID FROM COMPRAS WHERE CODIGO = :CODIGO WITH LOCK"), number);
    // The server locks the row as it is fetched, so this must come before the items are touched.
    const bool found = header.next();
    requireFetched(header);
    header.finish();
    if (!found)
        throw ZelmarError(
            QStringLiteral("O pedido %1 não está mais no controle de compras: retire as linhas dele da lista com "
                           "Estornar.")
                .arg(orderNumber));
    // Check and mark are one statement: RECEBIDO IS NULL turns away a second receipt and CODPED an
    // item of another order. Either leaves no row affected, which the test below turns into an
    // error.
    QSqlQuery marked = connection.execute(QStringLiteral("UPDATE COMPPED SET RECEBIDO = :RECEBIDO "
                                                         "WHERE ID = :ID AND CODPED = :CODPED AND RECEBIDO IS NULL"),
                                          {{QStringLiteral("RECEBIDO"), ledgerId},
                                           {QStringLiteral("ID"), itemId},
                                           {QStringLiteral("CODPED"), orderNumber}});
    if (marked.numRowsAffected() != 1)
        throw ZelmarError(
            QStringLiteral("O item já foi recebido ou saiu do pedido %1 e não é recebido de novo: retire a linha da "
                           "lista com Estornar.")
                .arg(orderNumber));
    // Counted after the mark, so this item is no longer among those waiting. With three items, two
    // of them received before, the count is 0 and the order goes; with only one received before,
    // it is 1 and the order stays.
    const int waiting =
        connection
            .scalar(QStringLiteral("SELECT COUNT(*) FROM COMPPED WHERE CODPED = :CODIGO AND RECEBIDO IS NULL"), number)
            .toInt();
    if (waiting == 0) {
        // The items deleted here are all received ones, so their RECEBIDO links to the ledger go
        // with them.
        connection.execute(QStringLiteral("DELETE FROM COMPPED WHERE CODPED = :CODIGO"), number);
        connection.execute(QStringLiteral("DELETE FROM COMPRAS WHERE CODIGO = :CODIGO"), number);
    }
}

void insertOrderItem(Connection& connection, int orderNumber, const OrderItemValues& values)
{
    QVariantMap params = itemParams(values);
    params[QStringLiteral("ID")] = connection.drawId(QStringLiteral("PedCompras"));
    // CODPED takes the order number, not the header's ID; the reads and deletes by order rely on
    // that.
    params[QStringLiteral("CODPED")] = orderNumber;
    connection.execute(QStringLiteral("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, ICM, IPI) "
                                      "VALUES (:ID, :CODPED, :CODIGO, :QUANT, :CUSTO, :ICM, :IPI)"),
                       params);
}

void updateOrderItem(Connection& connection, int itemId, const OrderItemValues& values)
{
    QVariantMap params = itemParams(values);
    params[QStringLiteral("ID")] = itemId;
    // CODPED and RECEBIDO are left as they are, so an edit neither moves the item to another order
    // nor changes whether it is received. An ID that is gone changes no row and raises no error
    // here.
    connection.execute(QStringLiteral("UPDATE COMPPED SET CODIGO = :CODIGO, QUANT = :QUANT, CUSTO = :CUSTO, "
                                      "ICM = :ICM, IPI = :IPI WHERE ID = :ID"),
                       params);
}

void deleteOrderItem(Connection& connection, int itemId)
{
    // Only the item goes: the header stays even when this was its last item.
    connection.execute(QStringLiteral("DELETE FROM COMPPED WHERE ID = :ID"), {{QStringLiteral("ID"), itemId}});
}

void deleteOrder(Connection& connection, int orderNumber)
{
    const QVariantMap number{{QStringLiteral("CODIGO"), orderNumber}};
    // One transaction for both deletes, so a failure between them cannot leave a header stripped
    // of its items.
    connection.inTransaction([&] {
        connection.execute(QStringLiteral("DELETE FROM COMPPED WHERE CODPED = :CODIGO"), number);
        connection.execute(QStringLiteral("DELETE FROM COMPRAS WHERE CODIGO = :CODIGO"), number);
    });
}

} // namespace zelmar
