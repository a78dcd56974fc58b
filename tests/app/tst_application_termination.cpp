// The built application, ended by the desktop (a logout, `kill`: SIGTERM) or Ctrl+C (SIGINT) while it waits at
// its login window on the workstation's own database file: it closes the database and ends at once, where the
// database client library's own handler would leave it running.
#include "support/TestDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Generous for a loaded machine; a wait that runs out fails the test.
constexpr int kWaitLimitMs = 120000;

// Whether the process has the file open: its attachment is made.
bool hasOpen(qint64 pid, const QString& file)
{
    const QString canonical = QFileInfo(file).canonicalFilePath();
    const QDir descriptors(QString("/proc/%1/fd").arg(pid));
    for (const QFileInfo& descriptor : descriptors.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (descriptor.symLinkTarget() == canonical)
            return true;
    return false;
}

// Whether the process waits for events (its state in /proc is S): nothing of its start is under way.
bool waitingForEvents(qint64 pid)
{
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "S";
}

} // namespace

class ApplicationTerminationTest : public QObject {
    Q_OBJECT

private slots:
    void signalAtTheLoginEndsTheApplication_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void signalAtTheLoginEndsTheApplication()
    {
        QFETCH(int, signal);
        const TestDatabase database; // its own installation folder, named in ZELMAR_HOME
        QVERIFY(database.isValid());
        QProcess application;
        application.setProcessChannelMode(QProcess::ForwardedChannels);
        application.start(ZELMAR_APPLICATION, QStringList());
        QVERIFY(application.waitForStarted());
        const qint64 pid = application.processId();
        // Attached, and then waiting on every look for a while: the login window is up.
        int idleLooks = 0;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         idleLooks = hasOpen(pid, database.path()) && waitingForEvents(pid) ? idleLooks + 1 : 0;
                         return application.state() != QProcess::Running || idleLooks >= 50;
                     },
                     kWaitLimitMs),
                 "the application does not reach its login");
        QCOMPARE(application.state(), QProcess::Running);

        QVERIFY(::kill(pid_t(pid), signal) == 0);
        QVERIFY2(application.waitForFinished(5000), "still running 5 s after the signal");
        QCOMPARE(application.exitStatus(), QProcess::NormalExit);
        QCOMPARE(application.exitCode(), 0);
    }
};

ZELMAR_TEST_MAIN(ApplicationTerminationTest)
#include "tst_application_termination.moc"
