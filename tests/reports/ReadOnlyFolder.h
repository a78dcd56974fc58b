#pragma once

// A temporary folder nothing can be written into, for save failures. Permissions do not stop root, so for
// root the folder is also made immutable with chattr where the file system allows it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace zelmar::test {

class ReadOnlyFolder {
public:
    ReadOnlyFolder()
    {
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
        if (!canWrite()) {
            readOnly_ = true;
            return;
        }
        immutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), dir_.path()}) == 0;
        readOnly_ = immutable_ && !canWrite();
    }
    ~ReadOnlyFolder()
    {
        if (immutable_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), dir_.path()});
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool isReadOnly() const { return readOnly_; }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    bool canWrite() const
    {
        QFile probe(dir_.filePath(QStringLiteral("probe")));
        const bool written = probe.open(QIODevice::WriteOnly);
        if (written)
            probe.remove();
        return written;
    }

    QTemporaryDir dir_;
    bool immutable_ = false;
    bool readOnly_ = false;
};

} // namespace zelmar::test
