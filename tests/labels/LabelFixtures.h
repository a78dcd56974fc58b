#pragma once

#include "labels/BarcodeReading.h"
#include "reports/preview/ReportPreview.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/ToolOutput.h"

#include <QDialog>
#include <QRegularExpression>

namespace zelmar::test {

// The document of the preview a run opens, and, when `pdf` is given, the preview saved there as a PDF.
inline void keepPreview(TestApp& app, reports::ReportDocument& document, const QString& pdf = QString())
{
    if (!pdf.isEmpty())
        app.dialogs.fileAnswers.push_back(pdf);
    app.dialogs.onWindow([&document, pdf](QDialog& dialog) {
        auto& preview = dynamic_cast<reports::ReportPreview&>(dialog);
        document = preview.document();
        if (!pdf.isEmpty())
            preview.save();
    });
}

// Every barcode of the document, scanned one by one, sorted.
inline QStringList scanLabels(const reports::ReportDocument& document)
{
    QStringList reads;
    for (int page = 0; page < document.pageCount(); ++page)
        reads << scanEachBarcode(document, page);
    std::sort(reads.begin(), reads.end());
    return reads;
}

// Width and height in points of each page of a PDF, as pdfinfo gives them.
inline QList<QSizeF> pdfPageSizes(const QString& path)
{
    const QByteArray info = toolOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                   QStringLiteral("-l"), QStringLiteral("9999"), path});
    QList<QSizeF> sizes;
    static const QRegularExpression size(QStringLiteral(R"(^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"));
    for (const QString& line : QString::fromUtf8(info).split(u'\n')) {
        const QRegularExpressionMatch match = size.match(line);
        if (match.hasMatch())
            sizes << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return sizes;
}

} // namespace zelmar::test
