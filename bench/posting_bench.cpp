// Posts single-item movements into an embedded database twice: through the posting service, and as the
// very same statements written as raw prepared Qt SQL on one connection. Prints both rates and their ratio.
// Usage: posting_bench [postings] [other products' ledger rows] [async]
// "async" switches the database's forced writes off (gfix), so the disk flush of each commit no longer
// hides what the layers cost in processor time.

#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "ledger/LedgerBalance.h"
#include "ledger/PostingRules.h"
#include "ledger/StockPosting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace zelmar;

namespace {

const int postedProducts = 100;

QString productCode(int i) { return QStringLiteral("%1").arg(i % postedProducts + 1, 6, 10, QLatin1Char('0')); }
bool isEntry(int i) { return i % 2 == 0; }
double quantity(int i) { return 1 + i % 7; }
double unitCost(int i) { return 1 + (i % 13) / 4.0; }

// The products that are posted to, and a large ledger of other products beside them.
void seed(const QString& path, int otherRows)
{
    Connection connection;
    connection.setDatabaseName(path);
    connection.setPassword(Settings().databasePassword());
    connection.open();
    Transaction transaction(connection);
    QSqlDatabase db = connection.database();
    QSqlQuery product(db);
    product.prepare(QStringLiteral("INSERT INTO PRODUTOS (ID, CODIGO, NOME, ESTGERAL, MEDIO, CUSTO, MINIMO) "
                                   "VALUES (?, ?, 'PRODUTO', 0, 0, 0, 2)"));
    for (int i = 0; i < postedProducts; ++i) {
        product.addBindValue(i + 1);
        product.addBindValue(productCode(i));
        product.exec();
    }
    QSqlQuery other(db);
    other.prepare(QStringLiteral("INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) VALUES (?, ?, ?, 'OUTRO', 1)"));
    for (int i = 0; i < otherRows; ++i) {
        other.addBindValue(1000000 + i);
        other.addBindValue(QStringLiteral("X%1").arg(i % 1000));
        other.addBindValue(QDate(2010, 1, 1).addDays(i % 4000));
        if (!other.exec())
            throw std::runtime_error(other.lastError().text().toStdString());
    }
    transaction.commit();
    connection.close();
}

PostingRequest requestFor(int i)
{
    PostingRequest request;
    request.kind = isEntry(i) ? PostingKind::Entry : PostingKind::Exit;
    request.productCode = productCode(i);
    request.date = QDate::currentDate();
    request.history = QStringLiteral("BENCH %1").arg(i);
    request.quantity = quantity(i);
    request.unitCost = unitCost(i);
    request.supplier = 1;
    request.client = 0;
    request.costCentre = 0;
    return request;
}

double postThroughService(const QString& path, int postings)
{
    Connection connection;
    connection.setDatabaseName(path);
    connection.setPassword(Settings().databasePassword());
    connection.open();
    StockPosting posting(connection);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < postings; ++i)
        posting.post(requestFor(i));
    return timer.nsecsElapsed() / 1e9;
}

QSqlQuery prepared(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw std::runtime_error(query.lastError().text().toStdString());
    return query;
}

void run(QSqlQuery& query)
{
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
}

// The statements the service runs for these postings, values computed the same way. Qt's Firebird driver
// ties a statement to the transaction it was prepared in, so each is prepared inside the posting's one.
double postRaw(const QString& path, int postings)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("raw"));
    db.setDatabaseName(path);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(Settings().databasePassword());
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    const QString updateEntrySql =
        QStringLiteral("UPDATE PRODUTOS SET CUSTO = :CUSTO, ESTGERAL = :ESTGERAL, MEDIO = :MEDIO WHERE ID = :ID");
    const QString updateExitSql = QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = :ESTGERAL WHERE ID = :ID");
    double seconds = 0;
    {
        const QDate today = QDate::currentDate();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < postings; ++i) {
            const QString code = productCode(i);
            const double q = quantity(i);
            const double c = unitCost(i);
            if (!db.transaction())
                throw std::runtime_error(db.lastError().text().toStdString());
            QSqlQuery draw = prepared(db, QStringLiteral("SELECT GEN_ID(EstFic,1) AS teste FROM GeraID"));
            run(draw);
            draw.next();
            const int id = draw.value(0).toInt();
            draw.finish();
            QSqlQuery lock = prepared(db, lockProductSql());
            lock.bindValue(QStringLiteral(":CODIGO"), code);
            run(lock);
            lock.next();
            const int productId = lock.value(0).toInt();
            const double stock = lock.value(1).toDouble();
            const double average = lock.value(2).toDouble();
            const double minimum = lock.value(4).toDouble();
            lock.finish();
            QSqlQuery sums = prepared(db, ledgerSumsToDateSql());
            sums.bindValue(QStringLiteral(":CODIGO"), code);
            sums.bindValue(QStringLiteral(":INICIO"), ledgerStartDate());
            sums.bindValue(QStringLiteral(":FIM"), today);
            run(sums);
            sums.next();
            const double s = roundedAsShown(QStringLiteral("0.0"), sums.value(1).toDouble() - sums.value(0).toDouble());
            sums.finish();
            QSqlQuery insert = prepared(db, insertLedgerRowSql());
            insert.bindValue(QStringLiteral(":ID"), id);
            insert.bindValue(QStringLiteral(":CODIGO"), code);
            insert.bindValue(QStringLiteral(":DATA"), today);
            insert.bindValue(QStringLiteral(":HISTORICO"), QStringLiteral("BENCH %1").arg(i));
            insert.bindValue(QStringLiteral(":ENTRADA"), isEntry(i) ? QVariant(q) : QVariant());
            insert.bindValue(QStringLiteral(":SAIDA"), isEntry(i) ? QVariant() : QVariant(q));
            insert.bindValue(QStringLiteral(":NFISCAL"), QVariant());
            insert.bindValue(QStringLiteral(":PEDIDO"), 1);
            insert.bindValue(QStringLiteral(":VALOR"), c);
            insert.bindValue(QStringLiteral(":CLIENTE"), 0);
            insert.bindValue(QStringLiteral(":CCUSTO"), 0);
            run(insert);
            QSqlQuery update = prepared(db, isEntry(i) ? updateEntrySql : updateExitSql);
            if (isEntry(i)) {
                update.bindValue(QStringLiteral(":CUSTO"), c);
                update.bindValue(QStringLiteral(":ESTGERAL"), stock + q);
                update.bindValue(QStringLiteral(":MEDIO"), averageCost(average, s, q, c).value_or(average));
            } else {
                (void)minimumStockCheck(minimum, s, q);
                update.bindValue(QStringLiteral(":ESTGERAL"), stock - q);
            }
            update.bindValue(QStringLiteral(":ID"), productId);
            run(update);
            if (!db.commit())
                throw std::runtime_error(db.lastError().text().toStdString());
        }
        seconds = timer.nsecsElapsed() / 1e9;
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return seconds;
}

// What both runs must leave behind alike.
QString outcome(const QString& path)
{
    Connection connection;
    connection.setDatabaseName(path);
    connection.setPassword(Settings().databasePassword());
    connection.open();
    const QString text = QStringLiteral("ledger rows %1, sum of ESTGERAL %2, sum of MEDIO %3")
                             .arg(connection.scalar(QStringLiteral("SELECT COUNT(*) FROM ESTFIC")).toInt())
                             .arg(connection.scalar(QStringLiteral("SELECT SUM(ESTGERAL) FROM PRODUTOS")).toDouble())
                             .arg(connection.scalar(QStringLiteral("SELECT SUM(MEDIO) FROM PRODUTOS")).toDouble(), 0, 'f', 6);
    connection.close();
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int postings = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int otherRows = argc > 2 ? std::max(0, atoi(argv[2])) : 200000;
    const bool async = argc > 3 && QByteArray(argv[3]) == "async";
    QTemporaryDir home;
    qputenv("ZELMAR_HOME", home.path().toLocal8Bit());
    try {
        const QString seeded = home.filePath(QStringLiteral("seeded.fdb"));
        createDatabase(seeded, Settings());
        seed(seeded, otherRows);
        if (async && QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"),
                                                                 QStringLiteral("-user"), QStringLiteral("SYSDBA"), seeded}) != 0)
            throw std::runtime_error("gfix could not switch forced writes off");
        // Two rounds, each side on its own copy of the seeded database; the better time of each counts.
        double raw = 1e300;
        double service = 1e300;
        QString rawOutcome;
        QString serviceOutcome;
        for (int round = 0; round < 2; ++round) {
            const QString rawPath = home.filePath(QStringLiteral("raw%1.fdb").arg(round));
            const QString servicePath = home.filePath(QStringLiteral("service%1.fdb").arg(round));
            QFile::copy(seeded, rawPath);
            QFile::copy(seeded, servicePath);
            raw = std::min(raw, postRaw(rawPath, postings));
            service = std::min(service, postThroughService(servicePath, postings));
            rawOutcome = outcome(rawPath);
            serviceOutcome = outcome(servicePath);
        }
        printf("%d single-item postings over %d products, %d other ledger rows, forced writes %s\n", postings,
               postedProducts, otherRows, async ? "off" : "on");
        printf("raw prepared statements: %8.0f postings/s (%.3f s)\n", postings / raw, raw);
        printf("posting service:         %8.0f postings/s (%.3f s)\n", postings / service, service);
        printf("service time / raw time: %.3f (target <= 1.25)\n", service / raw);
        printf("raw:     %s\nservice: %s\n", qPrintable(rawOutcome), qPrintable(serviceOutcome));
        return rawOutcome == serviceOutcome ? 0 : 1;
    } catch (const std::exception& e) {
        fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
