/*
 * Runs command-line tools and turns their failures into test failures. runTool only gathers what
 * happened, toolOutput judges it and reports at the caller's place, and pdfText passes that place
 * on so that a failing pdftotext is blamed on the test line that asked.
 */
#include "support/ToolOutput.h"

#include "support/EventLimit.h"

#include <QProcess>
#include <QTest>

namespace zelmar::test {

ToolResult runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    ToolResult run;
    // False as well when the tool never started; a crash ends the process but is not a NormalExit.
    run.ended = process.waitForFinished(int(kEventLimit.count())) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = run.ended ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.errors = run.ended ? process.readAllStandardError() : process.errorString().toLocal8Bit();
    return run;
}

QByteArray toolOutput(const QString& program, const QStringList& arguments, const std::source_location& where)
{
    const ToolResult run = runTool(program, arguments);
    if (!run.succeeded()) {
        const QString failure = QStringLiteral("%1 %2: %3: %4")
                                    .arg(program, arguments.join(u' '),
                                         run.ended ? QStringLiteral("ended with %1").arg(run.exitCode)
                                                   : QStringLiteral("did not end"),
                                         QString::fromLocal8Bit(run.errors));
        QTest::qFail(qPrintable(failure), where.file_name(), int(where.line()));
        // qFail records the failure without leaving the test function, so the caller goes on with
        // empty output.
        return {};
    }
    return run.output;
}

QString pdfText(const QString& path, const std::source_location& where)
{
    return QString::fromUtf8(toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}, where));
}

} // namespace zelmar::test
