/*
 * Proposes a path for a save dialog by joining the remembered folder and a file name built from
 * the subject and the date. rememberSaveFolder() stores the folder that later calls of
 * saveFolder() start from.
 */
#include "ui/SaveLocation.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace zelmar {

namespace {
const QString kLastFolderKey = QStringLiteral("dialogs/lastSaveFolder");

QSettings userSettings() { return QSettings(QStringLiteral("Tessina"), QStringLiteral("Zelmar")); }

bool refusedInFileName(QChar c)
{
    return c.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|").contains(c);
}
} // namespace

QString saveFolder()
{
    // The remembered folder may have gone since, so it is used only while it exists.
    const QString last = userSettings().value(kLastFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberSaveFolder(const QString& savedPath)
{
    // A cancelled file dialog returns an empty path, which must not replace the stored folder.
    if (!savedPath.isEmpty())
        userSettings().setValue(kLastFolderKey, QFileInfo(savedPath).absolutePath());
}

QString suggestedFileName(const QString& subject, QDate date, const QString& suffix)
{
    QString name;
    for (const QChar c : subject)
        name += refusedInFileName(c) ? u' ' : c;
    // Closes up the spaces left by replaced characters: "Order: 12/3" becomes "Order 12 3". A
    // subject with nothing left gives the date alone.
    name = name.simplified();
    while (name.startsWith(u'.'))
        name.remove(0, 1); // not a hidden file
    if (!name.isEmpty())
        name += u' ';
    return name + date.toString(Qt::ISODate) + u'.' + suffix;
}

QString suggestedSavePath(const QString& subject, const QString& suffix)
{
    return QDir(saveFolder()).filePath(suggestedFileName(subject, QDate::currentDate(), suffix));
}

} // namespace zelmar
