#pragma once

#include <QDate>
#include <QString>

namespace zelmar {

// Where a save dialog opens and what it offers: the folder the user last saved into (kept in the user's
// settings), or else their documents folder (their home without one), and a file name made of the subject
// and the date.
QString saveFolder();
void rememberSaveFolder(const QString& savedPath);

// "<subject> <yyyy-MM-dd>.<suffix>", without the characters file systems refuse in a name.
QString suggestedFileName(const QString& subject, QDate date, const QString& suffix);

// The folder to open in and the suggested name, as one path for the dialog.
QString suggestedSavePath(const QString& subject, const QString& suffix);

} // namespace zelmar
