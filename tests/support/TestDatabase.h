#pragma once

#include "core/Settings.h"
#include "data/UnitLogon.h"
#include "data/UnitTabela.h"
#include "support/ScriptedDialogs.h"
#include "ui/AppContext.h"

#include <QTemporaryDir>

#include <memory>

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

// Everything a window needs: a connected test database, scripted dialogs and the session.
class TestApp {
public:
    TestApp();
    ~TestApp();

    TestDatabase database;
    Settings settings;
    ScriptedDialogs dialogs;
    TLOGON logon;
    TTabela tables;
    AppContext context;

    Connection& connection() { return logon.Logon(); }
    // One value of a fixed statement, for checking what reached the database.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});
    void exec(const QString& sql, const QVariantMap& params = {});
};

} // namespace zelmar::test
