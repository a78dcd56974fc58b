#pragma once

#include "core/Settings.h"
#include "data/Connection.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseCreator.h"
#include "support/ShopDatabase.h"
#include "support/TestShop.h"

#include <QRegularExpression>

namespace zelmar::test {

// The earlier system's shape, made from a database of ours: the schema's indexes (other than the keys),
// triggers, kit generators and stock counts taken away, the order items without RECEBIDO, no supplier item links
// or received invoice lines, the password column as narrow as it was, the passwords in clear.
inline void makeEarlierShape(Connection& connection)
{
    static const QRegularExpression created(QStringLiteral("^CREATE (?:DESCENDING )?(INDEX|TRIGGER|SEQUENCE) (\\w+)"));
    QStringList drops;
    for (const QString& statement : schemaStatements()) {
        const auto match = created.match(statement);
        if (match.hasMatch()
            && (match.captured(1) != QLatin1String("SEQUENCE") || match.captured(2).startsWith(QLatin1String("KIT"))
                || match.captured(2).startsWith(QLatin1String("CONTAGEM"))))
            drops.prepend(QStringLiteral("DROP %1 %2").arg(match.captured(1), match.captured(2)));
    }
    for (const QString& drop : drops)
        connection.execute(drop);
    connection.execute(QStringLiteral("DROP TABLE CONTAGEMITEM"));
    connection.execute(QStringLiteral("DROP TABLE CONTAGEM"));
    connection.execute(QStringLiteral("ALTER TABLE COMPPED DROP RECEBIDO"));
    connection.execute(QStringLiteral("DROP TABLE FORNEITEM"));
    connection.execute(QStringLiteral("DROP TABLE NFERECEBIDA"));
    connection.execute(QStringLiteral("DELETE FROM TESSINA"));
    connection.execute(QStringLiteral("ALTER TABLE TESSINA DROP SENHA"));
    connection.execute(QStringLiteral("ALTER TABLE TESSINA ADD SENHA VARCHAR(10)"));
    connection.execute(QStringLiteral("ALTER TABLE TESSINA ALTER SENHA POSITION 3"));
    connection.execute(QStringLiteral("INSERT INTO TESSINA (ID, NOME, SENHA, MASTER, CODVEND) "
                                      "VALUES (1, 'TESSINA', '5273', 'S', 127)"));
    connection.execute(QStringLiteral("INSERT INTO TESSINA (ID, NOME, SENHA, MASTER, CODVEND) "
                                      "VALUES (2, 'MARIA', 'CAIXA7 ', 'N', 3)"));
    // An operator without a password logs in with none.
    connection.execute(QStringLiteral("INSERT INTO TESSINA (ID, NOME, SENHA, MASTER, CODVEND) "
                                      "VALUES (3, 'JOSE', NULL, 'N', 0)"));
    connection.execute(QStringLiteral("INSERT INTO KITMASTER (ID, CODIGO, NOME) VALUES (41, '10', 'PRATO FEITO')"));
    connection.execute(
        QStringLiteral("INSERT INTO KITPROD (ID, CODIGO, CODPROD, QUANT) VALUES (77, '10', '000001', 2)"));
}

// A backup of a database of the earlier shape holding a small shop.
inline void writeEarlierShapeBackup(const QString& file)
{
    TestDatabase earlier;
    Connection connection;
    openDatabase(connection, earlier.path());
    fillShop(connection);
    makeEarlierShape(connection);
    connection.close();
    backupDatabase(earlier.path(), Settings().databasePassword(), file);
}

} // namespace zelmar::test
