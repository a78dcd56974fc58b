#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <source_location>

namespace zelmar::test {

// A command-line tool run to its end, or for kEventLimit at most.
struct ToolResult {
    bool ended = false;
    int exitCode = -1;
    QByteArray output; // its standard output
    QByteArray errors; // its error output, or why it did not run
    bool succeeded() const { return ended && exitCode == 0; }
};
ToolResult runTool(const QString& program, const QStringList& arguments);

// What a tool writes to its standard output. A tool that does not start, does not end within kEventLimit, or
// ends with an error fails the test at the caller's line, with what the tool said on its error output.
QByteArray toolOutput(const QString& program, const QStringList& arguments,
                      const std::source_location& where = std::source_location::current());

// The text of a PDF as pdftotext lays it out.
QString pdfText(const QString& path, const std::source_location& where = std::source_location::current());

} // namespace zelmar::test
