/*
 * Lets one test body run against either the client or the supplier register. A Party value selects
 * the table, the generator and the window class, and the helpers take that value instead of fixed
 * names. A data-driven test declares its column with addPartyColumn and then adds a row for each
 * party.
 */
#pragma once

#include "registers/UnitCliente.h"
#include "registers/UnitForne.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"

#include <QTest>

#include <memory>

// The client and supplier registers side by side: the same window kind over two tables.
namespace zelmar::test {

enum class Party { Client, Supplier };

inline QString tableOf(Party party) { return party == Party::Client ? "CLIENTES" : "FORNECEDOR"; }
inline QString generatorOf(Party party) { return party == Party::Client ? "CLIENTE" : "FORNE"; }

// The caller owns the window, which is created here but not shown.
inline std::unique_ptr<PartyRegister> openRegister(Party party, TestApp& app)
{
    if (party == Party::Client)
        return std::make_unique<TFormCliente>(app.context);
    return std::make_unique<TFormForne>(app.context);
}

// Fixture rows take IDs far above what the generators hand out.
inline void addParty(TestApp& app, Party party, int code, const QString& name)
{
    // Code 7 gets ID 100007, so a code can be used again in the other table but repeats the ID
    // within the same one.
    app.exec(QString("INSERT INTO %1 (ID, CODIGO, NOME, OPERADOR) VALUES (:ID, :C, :N, 'FULANO')").arg(tableOf(party)),
             {{"ID", 100000 + code}, {"C", code}, {"N", name}});
}

inline int rows(TestApp& app, Party party) { return app.scalar("SELECT COUNT(*) FROM " + tableOf(party)).toInt(); }

inline QVariant column(TestApp& app, Party party, int code, const QString& field)
{
    return app.scalar(QString("SELECT %1 FROM %2 WHERE CODIGO = :C").arg(field, tableOf(party)), {{"C", code}});
}

inline void leaveCodeBoxWith(QWidget& window, const QString& text)
{
    typeInto(window, "Edit1", text);
    pressEnterOnFocus();
}

inline void addPartyColumn()
{
    QTest::addColumn<Party>("party");
}

} // namespace zelmar::test

// Stands outside the namespace because the macro specialises a Qt template; it lets QVariant and
// the test data table carry a Party.
Q_DECLARE_METATYPE(zelmar::test::Party)
