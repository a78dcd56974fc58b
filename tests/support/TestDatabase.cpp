#include "support/TestDatabase.h"

#include "data/Connection.h"
#include "ui/Application.h"

#include <QFile>

namespace zelmar::test {

TestDatabase::TestDatabase() : home_(dir_.path())
{
    qputenv("ZELMAR_HOME", home_.toLocal8Bit());
    valid_ = dir_.isValid() && QFile::copy(QStringLiteral(ZELMAR_TEST_TEMPLATE), path());
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString TestDatabase::path() const { return Settings(home_).databasePath(); }

TestApp::TestApp()
    : settings(database.home()), tables(logon.Logon()), context{settings, dialogs, logon, tables, Session{}}
{
    if (!database.isValid())
        qFatal("cannot copy the template database %s", ZELMAR_TEST_TEMPLATE);
    connection().setDatabaseName(database.path());
    connection().setPassword(settings.databasePassword());
    connection().open();
    if (auto* app = Application::instance()) {
        app->setErrorSink([this](const QString& text) { dialogs.error(nullptr, text); });
        app->setNoticeSink([this](QWidget* box, const QString& text) { dialogs.notice(box, text); });
    }
}

TestApp::~TestApp()
{
    if (auto* app = Application::instance()) {
        app->setErrorSink(nullptr);
        app->setNoticeSink(nullptr);
    }
}

QVariant TestApp::scalar(const QString& sql, const QVariantMap& params) { return connection().scalar(sql, params); }

void TestApp::exec(const QString& sql, const QVariantMap& params) { connection().execute(sql, params); }

} // namespace zelmar::test
