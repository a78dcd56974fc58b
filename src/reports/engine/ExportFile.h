#pragma once

#include <QSaveFile>
#include <QString>

namespace zelmar::reports {

// Throws the error an export shows when its file cannot be written.
[[noreturn]] void throwSaveError(const QString& path, const QString& reason);

// What a file the user creates gets: read and write for all, less the process's umask.
QFileDevice::Permissions usualNewFilePermissions();

// The file an export writes: written aside and put in place by commit(), so a failed export leaves no half
// file behind. Failures throw ZelmarError.
class ExportFile {
public:
    explicit ExportFile(const QString& path);
    QIODevice& device() { return file_; }
    void write(const QByteArray& bytes);
    void commit();

private:
    QString path_;
    QSaveFile file_;
};

} // namespace zelmar::reports
