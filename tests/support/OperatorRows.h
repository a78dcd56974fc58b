#pragma once

#include "core/PasswordHash.h"
#include "support/TestShop.h"

#include <optional>

namespace zelmar::test {

// An operator row with the hash of its password; IDs far above what the generator hands out.
inline void addOperator(TestShop& app, const QString& name, const QString& password, std::optional<int> rights,
                        const QString& master = QStringLiteral("N"))
{
    static int id = 1000;
    app.exec(QStringLiteral("INSERT INTO TESSINA (ID, NOME, SENHA, MASTER, CODVEND) VALUES (:ID, :N, :S, :M, :R)"),
             {{QStringLiteral("ID"), ++id},
              {QStringLiteral("N"), name},
              {QStringLiteral("S"), hashPassword(password)},
              {QStringLiteral("M"), master},
              {QStringLiteral("R"), rights ? QVariant(*rights) : QVariant()}});
}

} // namespace zelmar::test
