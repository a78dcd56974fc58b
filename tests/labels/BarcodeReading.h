#pragma once

#include "reports/engine/PagePainter.h"
#include "reports/engine/ReportDocument.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace zelmar::test {

inline bool hasProgram(const QString& name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// What zbarimg reads in an image file, one line a symbol found ("CODE-39:000123"), sorted.
inline QStringList scanFile(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), file});
    if (!process.waitForFinished(120000))
        return {QStringLiteral("zbarimg did not finish")};
    QStringList found = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    std::sort(found.begin(), found.end());
    return found;
}

inline QStringList scanImage(const QImage& image)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("scan.png"));
    if (!image.save(file))
        return {QStringLiteral("the image could not be saved")};
    return scanFile(file);
}

// A page of a rendered document on white paper at `dotsPerMm`, as a printer would put it on paper.
inline QImage pageImage(const reports::ReportDocument& document, int page, double dotsPerMm = 12)
{
    const QSizeF paper = document.paperSize * dotsPerMm;
    QImage image(qCeil(paper.width()), qCeil(paper.height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    reports::paintPage(painter, document, page, {QPointF(), dotsPerMm});
    return image;
}

// Every barcode of a page, each scanned in its own cell of the raster (a scanner reports a symbol it sees
// several times in one image once), in page order.
inline QStringList scanEachBarcode(const reports::ReportDocument& document, int page, double dotsPerMm = 12)
{
    const QImage image = pageImage(document, page, dotsPerMm);
    QStringList reads;
    for (const reports::PageItem& item : document.pages.at(std::size_t(page)).items) {
        if (item.kind != reports::ItemKind::Barcode)
            continue;
        const QRectF cell = item.rect().adjusted(0, -1, 0, 1);
        const QStringList found = scanImage(image.copy(QRectF(cell.topLeft() * dotsPerMm, cell.size() * dotsPerMm).toRect()));
        reads << (found.size() == 1 ? found.first() : QStringLiteral("%1 symbols").arg(found.size()));
    }
    return reads;
}

// One entry a label, as scanFile names it.
inline QStringList code39Reads(const QStringList& codes)
{
    QStringList reads;
    for (const QString& code : codes)
        reads << QStringLiteral("CODE-39:") + code;
    std::sort(reads.begin(), reads.end());
    return reads;
}

// The pages of a PDF file rasterised at 300 dpi, each scanned.
inline QList<QStringList> scanPdf(const QString& pdf)
{
    QTemporaryDir folder;
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf,
                                               folder.filePath(QStringLiteral("page"))});
    QList<QStringList> pages;
    if (!process.waitForFinished(120000))
        return pages;
    QStringList files = QDir(folder.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        pages << scanFile(folder.filePath(file));
    return pages;
}

} // namespace zelmar::test
