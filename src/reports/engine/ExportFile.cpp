#include "reports/engine/ExportFile.h"

#include "core/ZelmarError.h"

#include <QDir>

namespace zelmar::reports {

void throwSaveError(const QString& path, const QString& reason)
{
    throw ZelmarError(QStringLiteral("Não foi possível salvar o arquivo\n%1\n%2").arg(QDir::toNativeSeparators(path), reason));
}

ExportFile::ExportFile(const QString& path) : path_(path), file_(path)
{
    if (!file_.open(QIODevice::WriteOnly))
        throwSaveError(path_, file_.errorString());
}

void ExportFile::write(const QByteArray& bytes)
{
    if (file_.write(bytes) != bytes.size())
        throwSaveError(path_, file_.errorString());
}

void ExportFile::commit()
{
    if (!file_.commit())
        throwSaveError(path_, file_.errorString());
}

} // namespace zelmar::reports
