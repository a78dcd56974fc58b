#pragma once

// What the period report tests share besides their shops: the company on their sheets, and the texts of the
// preview a report window opens.

#include "reports/LedgerFixtures.h"
#include "reports/engine/CompanyBlock.h"
#include "reports/preview/ReportPreview.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTest>

namespace zelmar::test {

inline const reports::CompanyRow kCompany{"LOJA DO ZÉ", "RUA A, 1", "SANTOS", "SP", "12.345.678/0001-90", {}};

// The name of the focused widget once `window` is the active window again (a preview or a message over it has
// closed), or an empty name when it does not become active.
inline QString focusOnceActive(QWidget& window)
{
    if (!QTest::qWaitForWindowActive(&window) || !QApplication::focusWidget())
        return QString();
    return QApplication::focusWidget()->objectName();
}

// Presses Enter on the focused widget (the window's print button) and gives every text of the preview it opens.
inline QStringList previewOnEnter(TestApp& app, const Where& where = Where::current())
{
    QStringList texts;
    app.dialogs.onWindow(
        [&](QDialog& preview) { texts = allTexts(dynamic_cast<reports::ReportPreview&>(preview).document()); });
    pressEnterOnFocus(where);
    return texts;
}

} // namespace zelmar::test
