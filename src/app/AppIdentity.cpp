/*
 * Builds one icon from two embedded sizes and applies it, with the desktop file name, to the whole
 * application.
 */
#include "app/AppIdentity.h"

#include <QApplication>
#include <QIcon>

namespace zelmar {

QIcon applicationIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/zelmar-48.png"));
    icon.addFile(QStringLiteral(":/icons/zelmar-256.png"));
    return icon;
}

void applyApplicationIdentity(QApplication& app)
{
    app.setWindowIcon(applicationIcon());
    app.setDesktopFileName(QStringLiteral("zelmar"));
}

} // namespace zelmar
