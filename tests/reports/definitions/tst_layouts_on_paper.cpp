#include "core/NumberFormat.h"
#include "reports/EveryLayout.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportFonts.h"
#include "reports/engine/ReportRenderer.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// Texts closer than this run together for a reader.
constexpr double kLeastGapMm = 1.0;
// Lines of one band may share this much height: a font's height includes room above and below its letters.
constexpr double kLineOverlapMm = 0.8;
// How far the painter narrows a figure wider than its box.
constexpr double kNarrowestFigure = 0.6;

bool isNumber(QStringView text)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9][0-9.]*(,[0-9]+)?$"));
    return number.match(text.toString()).hasMatch();
}

// Where a text's letters are on the page, in mm: its measured width placed as its alignment says.
QRectF inkOf(const ReportDocument& document, const Page& page, const PageItem& item)
{
    const FontSpec& face = document.fonts.at(item.style);
    constexpr int kProbePixels = 200;
    QFont font(face.family);
    font.setBold(face.bold);
    font.setPixelSize(kProbePixels);
    const QFontMetricsF metrics(font);
    const auto mm = [&](const QString& text) {
        return metrics.horizontalAdvance(text) / kProbePixels * face.heightMm();
    };
    // Blanks around a text take room but leave no ink.
    const QString text = page.text(item);
    const QString letters = text.trimmed();
    const double before = mm(text.left(text.indexOf(letters)));
    const double after = mm(text) - before - mm(letters);
    double measured = mm(text);
    if (item.width > 0 && measured > item.width)
        measured = item.clipped ? item.width : std::max<double>(item.width, measured * kNarrowestFigure);
    double left = item.x;
    switch (item.align) {
    case Align::Right: left = item.x + item.width - measured; break;
    case Align::Centre: left = item.x + item.width / 2 - measured / 2; break;
    case Align::Left: break;
    }
    return QRectF(left + before, item.y, std::max(0.0, measured - before - after), item.height);
}

QByteArray output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    return process.readAllStandardOutput();
}

// A word of a PDF as pdftotext reads it, and where it stands on its page, in points.
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
};

std::vector<PdfWord> pdfWords(const QString& path)
{
    const QString html =
        QString::fromUtf8(output(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}));
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = -1;
    for (const QRegularExpressionMatch& m : tag.globalMatch(html)) {
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({page, m.captured(5), QRectF(from, to)});
    }
    return words;
}

// The pages of a PDF in grey, at `dpi`.
std::vector<QImage> pdfPages(const QString& path, int dpi)
{
    QTemporaryDir folder;
    output(QStringLiteral("pdftoppm"),
           {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"), path,
            folder.filePath(QStringLiteral("page"))});
    std::vector<QImage> pages;
    for (const QString& file : QDir(folder.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name))
        pages.emplace_back(folder.filePath(file));
    return pages;
}

bool hasInk(const QImage& page, const QRect& area)
{
    const QRect inside = area.intersected(page.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                return true;
    return false;
}

// Whether the first and the last character of a word are inked: a text cut at its box leaves its word's
// box, as the PDF's text gives it, blank at the cut end.
bool inkedAtBothEnds(const std::vector<QImage>& pages, const PdfWord& word, double dotsPerPoint)
{
    const QRectF box(word.box.topLeft() * dotsPerPoint, word.box.size() * dotsPerPoint);
    const double character = box.width() / std::max<qsizetype>(1, word.text.size());
    const QImage& page = pages.at(std::size_t(word.page));
    return hasInk(page, QRectF(box.left(), box.top(), character, box.height()).toAlignedRect())
        && hasInk(page, QRectF(box.right() - character, box.top(), character, box.height()).toAlignedRect());
}

// The texts of the document that stand closer than `leastGap` mm on a line (a negative gap: that far over
// each other), as "a" and "b" on page n.
QStringList textsRunningTogether(const ReportDocument& document, double leastGap)
{
    QStringList together;
    for (int p = 0; p < document.pageCount(); ++p) {
        const Page& page = document.pages.at(std::size_t(p));
        std::vector<std::pair<const PageItem*, QRectF>> texts;
        for (const PageItem& item : page.items)
            if (item.kind == ItemKind::Text)
                texts.emplace_back(&item, inkOf(document, page, item));
        for (std::size_t a = 0; a < texts.size(); ++a)
            for (std::size_t b = a + 1; b < texts.size(); ++b) {
                const QRectF& first = texts[a].second;
                const QRectF& second = texts[b].second;
                const bool sameLine =
                    std::min(first.bottom(), second.bottom()) - std::max(first.top(), second.top()) > kLineOverlapMm;
                const bool near =
                    std::min(first.right(), second.right()) - std::max(first.left(), second.left()) > -leastGap;
                if (sameLine && near)
                    together << QStringLiteral("\"%1\" and \"%2\" on page %3")
                                    .arg(page.text(*texts[a].first), page.text(*texts[b].first))
                                    .arg(p + 1);
            }
    }
    return together;
}

void addEveryLayout()
{
    QTest::addColumn<int>("layout");
    const std::vector<NamedLayout> layouts = everyReportLayout();
    for (std::size_t i = 0; i < layouts.size(); ++i)
        QTest::newRow(qPrintable(layouts[i].name)) << int(i);
}

} // namespace

// What holds for every report on paper, whatever its rows.
class LayoutsOnPaperTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installReportFontSubstitutions(); }

    void numbersArePrintedWhole_data() { addEveryLayout(); }

    // Numbers of twelve digits, wider than their columns: the PDF holds each one whole, apart from its
    // neighbours, and inked from its first digit to its last, where a cut would have left its last digits only.
    void numbersArePrintedWhole()
    {
        QFETCH(int, layout);
        const ReportDocument document = renderReport(everyReportLayout().at(std::size_t(layout)).make(9876543210.12));
        QStringList numbers;
        for (int p = 0; p < document.pageCount(); ++p)
            for (const QString& text : document.pageTexts(p))
                if (isNumber(text) && text.count(QRegularExpression(QStringLiteral("[0-9]"))) >= 10)
                    numbers << text;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
        exportDocument(document, ExportFormat::Pdf, pdf);
        if (numbers.isEmpty())
            QSKIP("this report prints no quantities or values");
        const std::vector<PdfWord> words = pdfWords(pdf);
        constexpr int dpi = 150;
        const std::vector<QImage> pages = pdfPages(pdf, dpi);
        QCOMPARE(int(pages.size()), document.pageCount());
        for (const QString& number : numbers) {
            int found = 0;
            for (const PdfWord& word : words) {
                if (word.text != number)
                    continue;
                ++found;
                QVERIFY2(inkedAtBothEnds(pages, word, dpi / 72.0), qPrintable(number + QStringLiteral(" is cut")));
            }
            QVERIFY2(found > 0, qPrintable(number + QStringLiteral(" is not a word of its own in the PDF")));
        }
        // Nor does a figure, narrowed or passing its box, run over its neighbour.
        const QStringList over = textsRunningTogether(document, 0);
        QVERIFY2(over.isEmpty(), qPrintable(QStringLiteral("over each other: ") + over.join(QStringLiteral("; "))));
    }

    void noTwoTextsRunTogether_data() { addEveryLayout(); }

    // With ordinary values, no two texts of a page touch or overlap: headings, captions and the values beside
    // them each stand apart.
    void noTwoTextsRunTogether()
    {
        QFETCH(int, layout);
        const ReportDocument document = renderReport(everyReportLayout().at(std::size_t(layout)).make(1234.5));
        const QStringList together = textsRunningTogether(document, kLeastGapMm);
        QVERIFY2(together.isEmpty(),
                 qPrintable(QStringLiteral("run together: ") + together.join(QStringLiteral("; "))));
    }
};

ZELMAR_TEST_MAIN(LayoutsOnPaperTest)
#include "tst_layouts_on_paper.moc"
