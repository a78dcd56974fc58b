/*
 * Writes an export through a temporary file that replaces the target only on commit. Construction
 * opens it, content goes in through write() or the device, and commit() must come last: an object
 * destroyed without it leaves the target as it was.
 */
#include "reports/engine/ExportFile.h"

#include "core/ZelmarError.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace zelmar::reports {

void throwSaveError(const QString& path, const QString& reason)
{
    throw ZelmarError(QStringLiteral("Não foi possível salvar o arquivo\n%1\n%2").arg(QDir::toNativeSeparators(path), reason));
}

QFileDevice::Permissions usualNewFilePermissions()
{
#ifdef Q_OS_UNIX
    // The mask can only be read by setting it, so it is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A mask of 022 gives 0644: the owner reads and writes, the others read.
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    if (mode & S_IRUSR)
        permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & S_IWUSR)
        permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & S_IRGRP)
        permissions |= QFileDevice::ReadGroup;
    if (mode & S_IWGRP)
        permissions |= QFileDevice::WriteGroup;
    if (mode & S_IROTH)
        permissions |= QFileDevice::ReadOther;
    if (mode & S_IWOTH)
        permissions |= QFileDevice::WriteOther;
    return permissions;
#else
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
#endif
}

ExportFile::ExportFile(const QString& path) : path_(path), file_(path)
{
    const bool replaces = QFileInfo::exists(path);
    if (!file_.open(QIODevice::WriteOnly))
        throwSaveError(path_, file_.errorString());
    // The file written aside is private to the user; a replaced file keeps its own permissions.
    if (!replaces)
        file_.setPermissions(usualNewFilePermissions());
}

void ExportFile::write(const QByteArray& bytes)
{
    // A short write counts as a failure, just like an error.
    if (file_.write(bytes) != bytes.size())
        throwSaveError(path_, file_.errorString());
}

void ExportFile::commit()
{
    // This also reports write errors made earlier through device(), which write() never saw.
    if (!file_.commit())
        throwSaveError(path_, file_.errorString());
}

} // namespace zelmar::reports
