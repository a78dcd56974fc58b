/*
 * Names databases for a Firebird client as server, colon and file, and points ZELMAR_HOME at a
 * temporary folder.
 */
#include "support/TestServer.h"

#include <QtGlobal>

namespace zelmar::test {

QString testServer() { return qEnvironmentVariable("ZELMAR_TEST_SERVER"); }

ServerHome::ServerHome() { qputenv("ZELMAR_HOME", dir_.path().toLocal8Bit()); }

QString ServerHome::database(const QString& name) const { return testServer() + QLatin1Char(':') + filePath(name); }

} // namespace zelmar::test
