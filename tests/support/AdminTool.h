#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zelmar::test {

struct ToolRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs the built zelmar-admin on the installation folder home, with `input` on its standard input (then closed,
// so a question for a password is answered or meets its end) and the variables of `environment` added.
inline ToolRun admin(const QString& home, const QStringList& args, const QByteArray& input = {},
                     const QProcessEnvironment& environment = {})
{
    QProcess tool;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.remove(QStringLiteral("ISC_PASSWORD"));
    variables.insert(QStringLiteral("ZELMAR_HOME"), home);
    variables.insert(environment);
    tool.setProcessEnvironment(variables);
    tool.start(QStringLiteral(ZELMAR_ADMIN_TOOL), args);
    if (!tool.waitForStarted())
        return {};
    tool.write(input);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit)
        return {};
    return {tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

} // namespace zelmar::test
