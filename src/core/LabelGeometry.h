#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelmar {

// One line of a label sheet's geometry file: what the geometry window calls it and the two defaults, the
// window's (offered to the operator) and the layout's (used where the file says nothing readable).
struct GeometryLine {
    QString caption;
    int windowDefault = 0;
    int layoutDefault = 0;
};

// A label sheet's geometry file in the installation folder, one integer a line.
struct LabelGeometryFile {
    QString fileName;
    std::vector<GeometryLine> lines;
};

// etiqueta1.INI: vertical pitch (pixels), left edges of labels 1 to 4 (pixels), top margin (mm), barcode
// font size and text font size (points).
const LabelGeometryFile& largeLabelGeometry();
// etiqueta2.INI: vertical pitch, left edges of labels 1 to 7 (pixels; the layout uses five), top margin (mm).
const LabelGeometryFile& simpleLabelGeometry();

// The file's lines without their line ends; nullopt when there is no file to read.
std::optional<QStringList> readGeometryLines(const QString& path);

// The layout's values: its defaults, each replaced by the file's line of the same place when that reads as
// an integer.
std::vector<int> layoutGeometry(const LabelGeometryFile& geometry, const QString& path);

// Replaces the file with these lines, separated by carriage return and line feed. Throws ZelmarError when
// it cannot be written.
void writeGeometryLines(const QString& path, const QStringList& lines);

} // namespace zelmar
