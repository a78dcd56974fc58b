#pragma once

#include "core/Settings.h"
#include "data/UnitLogon.h"
#include "data/UnitTabela.h"

#include <QTemporaryDir>
#include <QVariant>

namespace zelmar::test {

// A fresh copy of the template database in its own installation folder (ZELMAR_HOME points there).
class TestDatabase {
public:
    TestDatabase();
    const QString& home() const { return home_; }
    QString path() const;
    bool isValid() const { return valid_; }

private:
    QTemporaryDir dir_;
    QString home_;
    bool valid_ = false;
};

// What a data or ledger test works on: a fresh test database, connected, with its installation's settings
// and the connection and tables modules.
class TestShop {
public:
    TestShop();

    TestDatabase database;
    Settings settings;
    TLOGON logon;
    TTabela tables;

    Connection& connection() { return logon.Logon(); }
    // One value of a fixed statement, for checking what reached the database.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    void exec(const QString& sql, const QVariantMap& params = {});
    // Points the connection at the same database through the test server when `way` is "server" (./test starts
    // a private one and names it in ZELMAR_TEST_SERVER); false when there is none. "embedded" leaves it.
    bool connectAs(const QString& way);
};

} // namespace zelmar::test
