/*
 * Gives a test a private copy of the template database and a connection opened on it. The copy is
 * made and ZELMAR_HOME set while the members are constructed, so the settings read next belong to
 * the new folder. The constructor body then opens the connection with the password from those
 * settings.
 */
#include "support/TestShop.h"

#include "data/Connection.h"
#include "support/TestServer.h"

#include <QFile>

namespace zelmar::test {

TestDatabase::TestDatabase() : home_(dir_.path())
{
    qputenv("ZELMAR_HOME", home_.toLocal8Bit());
    valid_ = dir_.isValid() && QFile::copy(QStringLiteral(ZELMAR_TEST_TEMPLATE), path());
    // QFile::copy carries the template's permissions over, so a read-only template would otherwise
    // give a copy that cannot be written.
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString TestDatabase::path() const { return Settings(home_).databasePath(); }

TestShop::TestShop() : settings(database.home()), tables(logon.Logon())
{
    if (!database.isValid())
        qFatal("cannot copy the template database %s", ZELMAR_TEST_TEMPLATE);
    connection().setDatabaseName(database.path());
    connection().setPassword(settings.databasePassword());
    connection().open();
}

QVariant TestShop::scalar(const QString& sql, const QVariantMap& params) { return connection().scalar(sql, params); }

void TestShop::exec(const QString& sql, const QVariantMap& params) { connection().execute(sql, params); }

bool TestShop::connectAs(const QString& way)
{
    if (way == QLatin1String("embedded"))
        return true;
    if (testServer().isEmpty())
        return false;
    connection().setDatabaseName(testServer() + QLatin1Char(':') + database.path());
    connection().open();
    return true;
}

} // namespace zelmar::test
