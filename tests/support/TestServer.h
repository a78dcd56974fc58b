#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zelmar::test {

// The private Firebird server ./test starts ("127.0.0.1/3051", named in ZELMAR_TEST_SERVER); empty when none runs.
QString testServer();

// An installation folder of the test's own, which ZELMAR_HOME names from its making on, holding databases that
// are reached through the test server.
class ServerHome {
public:
    ServerHome();

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // The database file `name` of this folder as the test server reaches it ("127.0.0.1/3051:/tmp/.../name").
    QString database(const QString& name) const;

private:
    QTemporaryDir dir_;
};

} // namespace zelmar::test

// Skips the test function when no test server runs.
#define SKIP_WITHOUT_TEST_SERVER()                                                                                     \
    do {                                                                                                               \
        if (zelmar::test::testServer().isEmpty())                                                                      \
            QSKIP("needs a Firebird server: ZELMAR_TEST_SERVER is not set (./test sets it)");                          \
    } while (false)
