#include "data/PartialFile.h"

#include "core/ZelmarError.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelmar {

namespace {

QByteArray nativeName(const QString& path) { return QFile::encodeName(path); }

QString lastSystemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// A lock of the open file itself (not of the process), so that it lasts exactly as long as this run keeps the
// file open and does not touch the engine's own locks on a database file.
bool lockWhole(int fd)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &whole) == 0;
}

bool sameFile(int fd, const QString& path)
{
    struct stat open {};
    struct stat named {};
    return fstat(fd, &open) == 0 && lstat(nativeName(path).constData(), &named) == 0 && open.st_dev == named.st_dev
        && open.st_ino == named.st_ino;
}

bool exists(const QString& path)
{
    struct stat info {};
    return lstat(nativeName(path).constData(), &info) == 0;
}

} // namespace

PartialFile::PartialFile(Unclaimed, QString target, QString path) : target_(std::move(target)), path_(std::move(path))
{}

PartialFile::PartialFile(const QString& target, const QString& suffix)
    : PartialFile(Unclaimed{}, target, target + suffix)
{
    if (claim() == Claim::HeldByAnother)
        throw ZelmarError(QStringLiteral("O arquivo %1 está sendo gravado agora por outro programa (outra cópia de "
                                         "segurança ou restauração ao mesmo tempo); nada foi gravado. Espere que ele "
                                         "termine.")
                              .arg(path_));
}

std::unique_ptr<PartialFile> PartialFile::claimFree(const QString& target, const QString& suffix)
{
    std::unique_ptr<PartialFile> file(new PartialFile(Unclaimed{}, target, target + suffix));
    if (exists(target) || file->claim() != Claim::Claimed)
        return nullptr;
    return file;
}

PartialFile::Claim PartialFile::claim()
{
    const QByteArray name = nativeName(path_);
    // A few rounds: a file seen as left behind may be taken by another run between two steps.
    for (int round = 0; round < 5; ++round) {
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // Another run that found this new file before it was locked may have removed it: then it is not ours.
            if (lockWhole(fd) && sameFile(fd, path_)) {
                fd_ = fd;
                return Claim::Claimed;
            }
            ::close(fd);
            continue;
        }
        if (errno != EEXIST)
            throw ZelmarError(QStringLiteral("O arquivo %1 não pôde ser criado: %2; nada foi gravado.")
                                  .arg(path_, lastSystemError()));
        if (removeIfLeftOver(path_))
            leftover_ = path_;
        else if (exists(path_))
            return Claim::HeldByAnother;
    }
    throw ZelmarError(QStringLiteral("O arquivo %1 não pôde ser criado; nada foi gravado.").arg(path_));
}

bool PartialFile::removeIfLeftOver(const QString& path)
{
    const QByteArray name = nativeName(path);
    const int found = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (found < 0)
        return false;
    // Nobody holds it: a run that was killed left it.
    const bool removed = lockWhole(found) && sameFile(found, path) && ::unlink(name.constData()) == 0;
    ::close(found);
    return removed;
}

bool PartialFile::isStillOurs() const { return fd_ >= 0 && sameFile(fd_, path_); }

PartialFile::~PartialFile()
{
    if (fd_ < 0)
        return;
    if (isStillOurs())
        ::unlink(nativeName(path_).constData());
    ::close(fd_);
}

void PartialFile::complete()
{
    if (!isStillOurs())
        throw ZelmarError(QStringLiteral("O arquivo %1 sumiu antes de terminado; nada foi gravado.").arg(path_));
    // What the tool wrote reaches the disk before the file takes a name that says it is complete.
    if (::fsync(fd_) != 0)
        throw ZelmarError(QStringLiteral("O arquivo %1 não pôde ser gravado no disco: %2; nada foi gravado.")
                              .arg(path_, lastSystemError()));
    if (!renameWithoutReplacing(path_, target_)) {
        const bool taken = errno == EEXIST;
        throw ZelmarError(taken ? QStringLiteral("O arquivo %1 já existe; nada foi gravado.").arg(target_)
                                : QStringLiteral("O arquivo não pôde receber o nome %1: %2; nada foi gravado.")
                                      .arg(target_, lastSystemError()));
    }
    ::close(fd_);
    fd_ = -1;
}

bool PartialFile::renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = nativeName(from);
    const QByteArray destination = nativeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, destination.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return false;
    // A file system without that kind of rename (a memory stick's): a second name, then the first one goes.
    if (::link(source.constData(), destination.constData()) == 0)
        return ::unlink(source.constData()) == 0;
    if (errno == EEXIST)
        return false;
    // Not even hard links: the place is taken with an empty file of our own, then the file moves onto it.
    const int placeholder = ::open(destination.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (placeholder < 0)
        return false;
    ::close(placeholder);
    if (::rename(source.constData(), destination.constData()) == 0)
        return true;
    const int failure = errno;
    ::unlink(destination.constData());
    errno = failure;
    return false;
}

} // namespace zelmar
