// The child process of tst_crash_posting: receives what is left of a purchase order line by line, with a kit
// exit after each line, through the ledger functions the receipt and movement windows call. It says each step
// on stdout as soon as it is committed, so that the test can kill it at a chosen moment.
//   durable_posting_child <database> <order number> <kit code> <run tag>
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/Connection.h"
#include "data/PurchaseOrders.h"
#include "ledger/KitMovement.h"
#include "ledger/OrderReceipt.h"
#include "ledger/PostingRules.h"
#include "ledger/PurchaseRules.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace zelmar;

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

PostingRequest receiptLine(const OrderItem& item, int supplier)
{
    PostingRequest request;
    request.kind = PostingKind::ReceiptLine;
    request.productCode = item.code;
    request.date = QDate::currentDate();
    request.history = receiptHistory(QStringLiteral("77"), QStringLiteral("PEDIDO"));
    request.quantity = item.quantity;
    request.unitCost = receivedUnitCost(item.cost, item.ipi);
    request.supplier = supplier;
    request.document = 77;
    return request;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5) {
        std::fprintf(stderr, "usage: durable_posting_child <database> <order> <kit> <run tag>\n");
        return 2;
    }
    const int order = arguments[2].toInt();
    try {
        Connection connection;
        connection.setDatabaseName(arguments[1]);
        connection.setPassword(Settings().databasePassword());
        connection.open();
        StockPosting posting(connection);
        const int supplier = orderSupplier(connection, order).value_or(0);
        say(QStringLiteral("received %1").arg(receivedItemCount(connection, order)));
        const std::vector<OrderItem> items = readOrderItems(connection, order);
        say(QStringLiteral("waiting %1").arg(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i) {
            postReceivingOrderItem(posting, receiptLine(items[i], supplier), {.order = order, .item = items[i].id});
            say(QStringLiteral("line %1").arg(items[i].id));
            postKitMovement(posting,
                            {.kitCode = arguments[3],
                             .entry = false,
                             .quantity = 1,
                             .date = QDate::currentDate(),
                             .history = QStringLiteral("KIT %1 %2").arg(arguments[4]).arg(i),
                             .name = QStringLiteral("[KIT] ") + arguments[3],
                             .operatorName = QStringLiteral("CHILD")});
            say(QStringLiteral("kit %1").arg(i));
        }
        connection.close();
    } catch (const ZelmarError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    say(QStringLiteral("done"));
    return 0;
}
