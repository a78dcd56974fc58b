#include "ui/Dialogs.h"

#include <QDesktopServices>
#include <QUrl>

namespace zelmar {

bool Dialogs::openDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

} // namespace zelmar
