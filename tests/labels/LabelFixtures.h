#pragma once

#include "labels/BarcodeReading.h"
#include "registers/ProductRows.h"
#include "reports/preview/ReportPreview.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QProcess>
#include <QRegularExpression>

namespace zelmar::test {

// Products 000011, 000022, ... with their names and prices; the odd ones cost nothing.
inline QStringList addLabelProducts(TestApp& app, int count)
{
    QStringList codes;
    for (int i = 1; i <= count; ++i) {
        const QString code = QStringLiteral("%1").arg(i * 11, 6, 10, QLatin1Char('0'));
        addProduct(app, {{QStringLiteral("CODIGO"), code},
                         {QStringLiteral("NOME"), QStringLiteral("PRODUTO NUMERO %1").arg(i)},
                         {QStringLiteral("VALOR"), i % 2 ? 0.0 : i * 2.5}});
        codes << code;
    }
    return codes;
}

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

inline QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Width and height in points of each page of a PDF, as pdfinfo gives them.
inline QList<QSizeF> pdfPageSizes(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("9999"), path});
    process.waitForFinished(60000);
    QList<QSizeF> sizes;
    static const QRegularExpression size(QStringLiteral(R"(^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"));
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch match = size.match(line);
        if (match.hasMatch())
            sizes << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    return sizes;
}

} // namespace zelmar::test
