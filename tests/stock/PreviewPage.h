#pragma once

#include "reports/preview/ReportPreview.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QStringList>

#include <functional>

namespace zelmar::test {

// The texts of the first page of the preview that `open` brings up.
inline QStringList firstPreviewPage(TestApp& app, const std::function<void()>& open)
{
    QStringList texts;
    app.dialogs.onWindow(
        [&](QDialog& preview) { texts = dynamic_cast<reports::ReportPreview&>(preview).document().pageTexts(0); });
    open();
    return texts;
}

} // namespace zelmar::test
