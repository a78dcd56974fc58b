/*
 * Describes two label sheets and reads and writes their geometry files, in which a value is known
 * only by its line position. The tables supply captions and defaults in file order; layoutGeometry
 * overlays a file's readable integers on the layout defaults, and writeGeometryLines stores a full
 * set of lines. Both readers tolerate a missing file, while a failed write throws.
 */
#include "core/LabelGeometry.h"

#include "core/StorableText.h"
#include "core/ZelmarError.h"

#include <QFile>
#include <QSaveFile>

namespace zelmar {

const LabelGeometryFile& largeLabelGeometry()
{
    // Built on first use and kept until the program ends, so callers may hold the reference. The
    // order of the entries is the order of lines in the file: moving one changes the meaning of
    // files already stored. The first number is the window default, the second the layout default.
    static const LabelGeometryFile file{
        QStringLiteral("etiqueta1.INI"),
        {
            {QStringLiteral("Distância de uma etiqueta para outra (Vertical)"), 69, 71},
            {QStringLiteral("Distância da Etiqueta margem para 1 (Horizontal)"), 10, 8},
            {QStringLiteral("Distância da Etiqueta 1 para a 2 (Horizontal)"), 180, 184},
            {QStringLiteral("Distância da Etiqueta 2 para a 3 (Horizontal)"), 360, 360},
            {QStringLiteral("Distância da Etiqueta 3 para a 4 (Horizontal)"), 536, 536},
            {QStringLiteral("Alinhamento do top da Etiqueta (Vertical)"), 7, 7},
            {QStringLiteral("Tamanho da fonte Codigo de Barra"), 20, 16},
            {QStringLiteral("Tamanho da fonte dos Caracteres"), 6, 7},
        }};
    return file;
}

const LabelGeometryFile& simpleLabelGeometry()
{
    // Labels 6 and 7 are kept in the file for wider sheets; the layout prints five across.
    static const LabelGeometryFile file{
        QStringLiteral("etiqueta2.INI"),
        {
            {QStringLiteral("Distância de uma etiqueta para outra (Vertical)"), 57, 57},
            {QStringLiteral("Distância da Etiqueta margem para 1 (Horizontal)"), 4, 4},
            {QStringLiteral("Distância da Etiqueta 1 para a 2 (Horizontal)"), 109, 157},
            {QStringLiteral("Distância da Etiqueta 2 para a 3 (Horizontal)"), 213, 309},
            {QStringLiteral("Distância da Etiqueta 3 para a 4 (Horizontal)"), 322, 450},
            {QStringLiteral("Distância da Etiqueta 4 para a 5 (Horizontal)"), 428, 588},
            {QStringLiteral("Distância da Etiqueta 5 para a 6 (Horizontal)"), 534, 0},
            {QStringLiteral("Distância da Etiqueta 6 para a 7 (Horizontal)"), 640, 0},
            {QStringLiteral("Alinhamento do top da Etiqueta (Vertical)"), 12, 12},
        }};
    return file;
}

// An existing empty file gives an empty list, not nullopt.
std::optional<QStringList> readGeometryLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Strips LF and CR alike, so files with either line ending read the same, and a last line
        // without an ending loses nothing.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        lines << textFromFile(line);
    }
    return lines;
}

std::vector<int> layoutGeometry(const LabelGeometryFile& geometry, const QString& path)
{
    // The result has one value for each geometry line, whatever the file holds: a short file
    // leaves the remaining defaults, and surplus lines are ignored. For the large sheet, a file
    // with "70" and "abc" gives 70, 8, 184 and so on.
    std::vector<int> values;
    for (const GeometryLine& line : geometry.lines)
        values.push_back(line.layoutDefault);
    const QStringList lines = readGeometryLines(path).value_or(QStringList());
    for (qsizetype i = 0; i < lines.size() && i < qsizetype(values.size()); ++i) {
        bool integer = false;
        const int value = lines[i].trimmed().toInt(&integer);
        if (integer)
            values[std::size_t(i)] = value;
    }
    return values;
}

void writeGeometryLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    // The last line gets an ending too; reading back yields the same number of lines.
    for (const QString& line : lines)
        bytes += toWindows1252(line) + "\r\n";
    // QSaveFile replaces the target only at commit(), so a failure before that leaves the previous
    // file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        throw ZelmarError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

} // namespace zelmar
