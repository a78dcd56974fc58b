// Generates the sample shop (sample/SampleShop.h) with each product's rows scattered through the ledger into a
// new database, then writes the very rows it left into another new database by the narrowest raw means: the
// rows already in memory, bare prepared EXECUTE BLOCK inserts of many rows each on one Qt connection, forced
// writes off, the tables' indexes inactive while the rows go in and rebuilt after, one transaction (the faster of
// 10 and 25 rows to a statement). The better of two rounds of each; prints the path, the floor and the ratio. Usage: sample_shop_bench [products] [ledger rows]

#include "LargeShop.h"

#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseCreator.h"
#include "sample/SampleShop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

using namespace zelmar;
using namespace zelmar::bench;

namespace {

// A large table the generation fills, with its columns and the types its rows are carried in. The few rows of
// the other registers (groups, suppliers, clients, kits) are left out of both sides' row counts.
struct Table {
    const char* name;
    std::vector<std::pair<const char*, const char*>> columns;
};

const std::vector<Table>& largeTables()
{
    static const std::vector<Table> tables{
        {"ESTFIC",
         {{"ID", "INTEGER"}, {"CODIGO", "VARCHAR(14)"}, {"DATA", "DATE"}, {"HISTORICO", "VARCHAR(30)"},
          {"ENTRADA", "DOUBLE PRECISION"}, {"SAIDA", "DOUBLE PRECISION"}, {"PEDIDO", "INTEGER"},
          {"VALOR", "DOUBLE PRECISION"}, {"CLIENTE", "INTEGER"}, {"CCUSTO", "INTEGER"}}},
        {"PRODUTOS",
         {{"ID", "INTEGER"}, {"CODIGO", "VARCHAR(14)"}, {"NOME", "VARCHAR(40)"}, {"PESO", "DOUBLE PRECISION"},
          {"CUBAGEM", "DOUBLE PRECISION"}, {"IPI", "DOUBLE PRECISION"}, {"CLAS", "VARCHAR(4)"},
          {"VALOR", "DOUBLE PRECISION"}, {"UNIDADE", "VARCHAR(2)"}, {"CUSTO", "DOUBLE PRECISION"},
          {"MEDIO", "DOUBLE PRECISION"}, {"FORNECEDOR", "INTEGER"}, {"MINIMO", "DOUBLE PRECISION"},
          {"MEMO", "VARCHAR(60)"}, {"COMPOSICAO", "VARCHAR(1)"}, {"IMPFISCAL", "VARCHAR(4)"}, {"TIPO", "VARCHAR(1)"},
          {"LOCACAO", "VARCHAR(10)"}, {"COR", "VARCHAR(12)"}, {"NUMERO", "VARCHAR(5)"}, {"GARANTIA", "VARCHAR(15)"},
          {"VALIDADE", "DATE"}, {"ESTGERAL", "DOUBLE PRECISION"}, {"MAXIMO", "DOUBLE PRECISION"},
          {"CLASSE", "VARCHAR(6)"}, {"REFERENCIA", "VARCHAR(15)"}, {"NCM", "VARCHAR(10)"},
          {"EXTENDIDA", "VARCHAR(80)"}, {"COMPL", "VARCHAR(120)"}}},
        {"FORNEPROD",
         {{"ID", "INTEGER"}, {"FORNE", "INTEGER"}, {"PROD", "VARCHAR(14)"}, {"NOME", "VARCHAR(30)"}, {"DATA", "DATE"}}},
    };
    return tables;
}

QString columnList(const Table& table)
{
    QStringList names;
    for (const auto& column : table.columns)
        names << QLatin1StringView(column.first);
    return names.join(u',');
}

// Every row of the table, its values one after another.
std::vector<QVariant> rowsOf(const QSqlDatabase& db, const Table& table)
{
    QSqlQuery query = prepared(db, QStringLiteral("SELECT %1 FROM %2").arg(columnList(table), QLatin1StringView(table.name)));
    check(query.exec(), query);
    std::vector<QVariant> values;
    while (query.next())
        for (int c = 0; c < int(table.columns.size()); ++c)
            values.push_back(query.value(c));
    return values;
}

QString blockInsert(const Table& table, int rows)
{
    QString parameters;
    QString body;
    for (int row = 0; row < rows; ++row) {
        body += QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(QLatin1StringView(table.name), columnList(table));
        for (std::size_t c = 0; c < table.columns.size(); ++c) {
            const QString name = QStringLiteral("V%1_%2").arg(row).arg(c);
            parameters += (parameters.isEmpty() ? QString() : QStringLiteral(",")) + name + u' '
                + QLatin1StringView(table.columns[c].second) + QStringLiteral("=?");
            body += (c ? QStringLiteral(",:") : QStringLiteral(":")) + name;
        }
        body += QStringLiteral(");");
    }
    return QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN %2 END").arg(parameters, body);
}

void writeRows(const QSqlDatabase& db, const Table& table, const std::vector<QVariant>& values, std::size_t rowsPerBlock)
{
    const std::size_t width = table.columns.size();
    const std::size_t rows = values.size() / width;
    QSqlQuery block = prepared(db, blockInsert(table, int(rowsPerBlock)));
    std::size_t row = 0;
    for (; row + rowsPerBlock <= rows; row += rowsPerBlock) {
        for (std::size_t i = 0; i < rowsPerBlock * width; ++i)
            block.bindValue(int(i), values[row * width + i]);
        check(block.exec(), block);
    }
    if (row == rows)
        return;
    QSqlQuery rest = prepared(db, blockInsert(table, int(rows - row)));
    for (std::size_t i = 0; i < (rows - row) * width; ++i)
        rest.bindValue(int(i), values[row * width + i]);
    check(rest.exec(), rest);
}

void runDdl(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    check(query.exec(sql), query);
}

QStringList userIndexes(const QSqlDatabase& db, const Table& table)
{
    QSqlQuery query = prepared(db, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME = ? "
                                                  "AND RDB$INDEX_NAME NOT STARTING 'RDB$'"));
    query.bindValue(0, QLatin1StringView(table.name));
    check(query.exec(), query);
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

QSqlDatabase openRaw(const QString& connectionName, const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), connectionName);
    db.setDatabaseName(path);
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(Settings().databasePassword());
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    return db;
}

// The rows of `values` (one list per large table) into a new database at `path`, `rowsPerBlock` to a statement.
double writeFloor(const QString& path, const std::vector<std::vector<QVariant>>& values, std::size_t rowsPerBlock)
{
    createDatabase(path, Settings());
    switchForcedWritesOff(path);
    double seconds = 0;
    {
        QSqlDatabase db = openRaw(path, path);
        QElapsedTimer timer;
        timer.start();
        QStringList indexes;
        for (const Table& table : largeTables())
            indexes << userIndexes(db, table);
        for (const QString& index : indexes)
            runDdl(db, QStringLiteral("ALTER INDEX %1 INACTIVE").arg(index));
        if (!db.transaction())
            throw std::runtime_error(db.lastError().text().toStdString());
        for (std::size_t t = 0; t < largeTables().size(); ++t)
            writeRows(db, largeTables()[t], values[t], rowsPerBlock);
        if (!db.commit())
            throw std::runtime_error(db.lastError().text().toStdString());
        for (const QString& index : indexes)
            runDdl(db, QStringLiteral("ALTER INDEX %1 ACTIVE").arg(index));
        seconds = timer.nsecsElapsed() / 1e9;
        db.close();
    }
    QSqlDatabase::removeDatabase(path);
    QFile::remove(path);
    return seconds;
}

// The path: the sample shop generated into a new database at `path`.
double generateInto(const QString& path, int products, int ledgerRows)
{
    createDatabase(path, Settings());
    Connection connection;
    connection.setDatabaseName(path);
    connection.setPassword(Settings().databasePassword());
    connection.open();
    return best(1, [&] { generateSampleShop(connection, {.products = products, .ledgerRows = ledgerRows, .scatter = true}); });
}

// The rows of the large tables at `path`, one list per table; gives how many rows there are.
std::size_t readLargeTables(const QString& path, std::vector<std::vector<QVariant>>& values)
{
    std::size_t rows = 0;
    {
        const QSqlDatabase db = openRaw(QStringLiteral("path"), path);
        for (const Table& table : largeTables()) {
            values.push_back(rowsOf(db, table));
            rows += values.back().size() / table.columns.size();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("path"));
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int products = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 100000;
    const int ledgerRows = argc > 2 ? std::max(0, std::atoi(argv[2])) : 1000000;
    QTemporaryDir home;
    qputenv("ZELMAR_HOME", home.path().toLocal8Bit());
    try {
        const QDir folder(home.path());
        // Two rounds, the path and then the floor on new databases each time, so that both meet the machine's
        // load alike; the best time of each counts. The floor is the faster of two block sizes.
        double pathSeconds = 1e300;
        double floorSeconds = 1e300;
        std::vector<std::vector<QVariant>> values;
        std::size_t rows = 0;
        for (int round = 0; round < 2; ++round) {
            const QString pathDatabase = folder.filePath(QStringLiteral("path%1.fdb").arg(round));
            pathSeconds = std::min(pathSeconds, generateInto(pathDatabase, products, ledgerRows));
            if (values.empty())
                rows = readLargeTables(pathDatabase, values);
            QFile::remove(pathDatabase);
            for (const std::size_t rowsPerBlock : {10, 25})
                floorSeconds = std::min(floorSeconds, writeFloor(folder.filePath(QStringLiteral("floor.fdb")), values, rowsPerBlock));
        }
        std::printf("%d products, %d ledger rows scattered\n", products, ledgerRows);
        report("sample shop generation", pathSeconds, floorSeconds, rows);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
}
