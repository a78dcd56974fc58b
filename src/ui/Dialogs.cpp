/*
 * The default bodies: a notice falls back to message(), and a document path is opened as a local
 * file URL.
 */
#include "ui/Dialogs.h"

#include <QDesktopServices>
#include <QUrl>

namespace zelmar {

void Dialogs::notice(QWidget* box, const QString& text) { message(box, text); }

bool Dialogs::openDocument(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

} // namespace zelmar
