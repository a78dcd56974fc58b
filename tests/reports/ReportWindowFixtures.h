#pragma once

// What the period report tests share besides their shops: the company on their sheets, and the texts of the
// preview a report window opens.

#include "reports/LedgerFixtures.h"
#include "reports/engine/CompanyBlock.h"
#include "reports/preview/ReportPreview.h"
#include "support/WindowDriver.h"

#include <QDialog>
#include <QStringList>

namespace zelmar::test {

inline const reports::CompanyRow kCompany{"LOJA DO ZÉ", "RUA A, 1", "SANTOS", "SP", "12.345.678/0001-90", {}};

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
