#include "LargeShop.h"

#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "data/UnitLogon.h"

#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace zelmar::bench {

QString productCode(int i) { return QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')); }

void check(bool ok, const QSqlQuery& query)
{
    if (!ok)
        throw std::runtime_error(query.lastError().text().toStdString());
}

QSqlQuery prepared(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    check(query.prepare(sql), query);
    return query;
}

void generateLargeShop(Connection& connection, int products, int ledgerRows)
{
    static const char* const words[] = {"MESA", "CADEIRA", "PARAFUSO", "PORCA", "ARRUELA", "CABO", "TOMADA",
                                        "LAMPADA", "TINTA", "PINCEL", "LIXA", "MARTELO", "SERROTE", "TRENA",
                                        "TORNEIRA", "REGISTRO", "CANO", "JOELHO", "LUVA", "FITA"};
    QRandomGenerator random(42);
    const auto word = [&] { return QString::fromLatin1(words[random.bounded(20)]); };
    Transaction transaction(connection);
    QSqlDatabase db = connection.database();
    QSqlQuery product = prepared(db, QStringLiteral(
        "INSERT INTO PRODUTOS (ID, CODIGO, NOME, PESO, IPI, CLAS, VALOR, UNIDADE, ESTOQUE, CUSTO, MEDIO, FORNECEDOR, "
        "MINIMO, MEMO, TIPO, LOCACAO, ESTGERAL, CLASSE, REFERENCIA, NCM, EXTENDIDA, COMPL) "
        "VALUES (?, ?, ?, ?, ?, 'A1', ?, 'UN', ?, ?, ?, ?, 2, ?, 'P', ?, ?, ?, ?, '84713012', ?, ?)"));
    for (int i = 0; i < products; ++i) {
        const QString name = QStringLiteral("%1 %2 %3").arg(word(), word()).arg(random.bounded(100000));
        const double cost = 1 + random.bounded(10000) / 100.0;
        for (const QVariant& value : {QVariant(i + 1), QVariant(productCode(i)), QVariant(name), QVariant(0.5), QVariant(5.0),
                                      QVariant(cost * 1.6), QVariant(10.0), QVariant(cost), QVariant(cost),
                                      QVariant(1 + i % 50), QVariant(QStringLiteral("OBSERVACAO %1").arg(i)),
                                      QVariant(QStringLiteral("L%1").arg(i % 300)), QVariant(10.0),
                                      QVariant(QStringLiteral("%1").arg(i % 40, 6, 10, QLatin1Char('0'))),
                                      QVariant(QStringLiteral("REF%1").arg(i)), QVariant(name + QStringLiteral(" EXTENDIDO")),
                                      QVariant(QStringLiteral("Complemento do produto %1").arg(i))})
            product.addBindValue(value);
        check(product.exec(), product);
    }
    QSqlQuery ledger = prepared(db, QStringLiteral(
        "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) VALUES (?, ?, ?, 'MOVIMENTO', ?, ?)"));
    for (int j = 0; j < ledgerRows; ++j) {
        const bool entry = j % 3 != 0;
        const double quantity = 1 + j % 9;
        ledger.addBindValue(j + 1);
        ledger.addBindValue(productCode(int((qint64(j) * 48271) % products))); // scattered through the table
        ledger.addBindValue(QDate(2001, 1, 1).addDays(random.bounded(8000)));
        ledger.addBindValue(entry ? QVariant(quantity) : QVariant(QMetaType::fromType<double>()));
        ledger.addBindValue(entry ? QVariant(QMetaType::fromType<double>()) : QVariant(quantity));
        check(ledger.exec(), ledger);
    }
    product = QSqlQuery();
    ledger = QSqlQuery();
    transaction.commit();
    connection.execute(QStringLiteral("ALTER SEQUENCE PRODUTO RESTART WITH %1").arg(products + 1));
    connection.execute(QStringLiteral("ALTER SEQUENCE ESTFIC RESTART WITH %1").arg(ledgerRows + 1));
}

double best(int rounds, const std::function<void()>& run)
{
    double seconds = 1e300;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        seconds = std::min(seconds, timer.nsecsElapsed() / 1e9);
    }
    return seconds;
}

void report(const char* path, double pathSeconds, double floorSeconds)
{
    std::printf("%-44s %9.4f s  floor %9.4f s  ratio %5.2f\n", path, pathSeconds, floorSeconds, pathSeconds / floorSeconds);
    std::fflush(stdout);
}

Connection& openLargeShop(TLOGON& logon, const QDir& folder, int products, int ledgerRows)
{
    const QString path = folder.filePath(QStringLiteral("scale.fdb"));
    createDatabase(path, Settings());
    if (QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"),
                                                    QStringLiteral("-user"), QStringLiteral("SYSDBA"), path}) != 0)
        throw std::runtime_error("gfix could not switch forced writes off");
    Connection& connection = logon.Logon();
    connection.setDatabaseName(path);
    connection.setPassword(Settings().databasePassword());
    connection.open();
    QElapsedTimer timer;
    timer.start();
    generateLargeShop(connection, products, ledgerRows);
    std::printf("generated %d products and %d ledger rows in %.1f s (forced writes off)\n", products, ledgerRows,
                timer.nsecsElapsed() / 1e9);
    connection.reopen();
    return connection;
}

} // namespace zelmar::bench
