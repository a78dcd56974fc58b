// Renders a long grouped report and exports it to PDF and .xlsx, printing rows per second for each step and
// the peak resident memory. Usage: report_bench [rows] [output folder]

#include "core/NumberFormat.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportFonts.h"
#include "reports/engine/ReportRenderer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <vector>

using namespace zelmar;
using namespace zelmar::reports;

namespace {

// Builds synthetic rows in memory, describes a report over them with two nested groups, renders it
// once and hands the same finished document to both exporters. The layout holds no data of its
// own: its functions fetch a row by the index in the print context and add to one shared set of
// running sums, which the footers and the summary print. Those totals are therefore right only if
// the detail hook runs once for each row, in row order, ahead of the footer that closes it.
struct Row {
    QString family;
    QString group;
    QString code;
    QString name;
    double quantity = 0;
    double unitValue = 0;
};

// Running totals shared by the layout's hooks. Each level has its own sum, so clearing a group's
// leaves the family and report totals standing.
struct Sums {
    double groupQuantity = 0;
    double groupValue = 0;
    double familyValue = 0;
    double reportValue = 0;
};

// Rows come out ordered by family, then group, so equal keys are adjacent and a change of key
// marks a new group. For 100000 rows perGroup is 500: row 28700 falls in group 57, family 5.
std::vector<Row> makeRows(int count)
{
    constexpr int kFamilies = 20;
    constexpr int kGroupsPerFamily = 10;
    // At least 1, since the loop divides by it; fewer than 200 rows would otherwise give 0.
    const int perGroup = std::max(1, count / (kFamilies * kGroupsPerFamily));
    std::vector<Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Rows left over by the division join the last group: with 250 rows perGroup is 1, and
        // rows 199 to 249 all land in group 199.
        const int group = std::min(i / perGroup, kFamilies * kGroupsPerFamily - 1);
        rows.push_back({QStringLiteral("%1").arg(group / kGroupsPerFamily, 6, 10, QLatin1Char('0')),
                        QStringLiteral("%1").arg(group, 6, 10, QLatin1Char('0')),
                        QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                        QStringLiteral("PRODUTO DE TESTE NUMERO %1").arg(i), double(i % 50), 1.25 + i % 100});
    }
    return rows;
}

// The functions stored in the layout hold shared pointers to the rows and sums, so both outlive
// this call for as long as the layout does.
ReportLayout benchLayout(std::shared_ptr<const std::vector<Row>> rows, std::shared_ptr<Sums> sums)
{
    const FontSpec arial = FontSpec::pixels(QStringLiteral("Arial"), 11);
    const FontSpec mono = FontSpec::pixels(QStringLiteral("Lucida Console"), 9);
    // The explicit return type matters: without it the lambda would return a copy of the row, four
    // strings included, for every field printed.
    const auto row = [rows](const PrintContext& c) -> const Row& { return rows->at(c.row); };
    const auto quantity = [](double v) { return formatNumber(QStringLiteral("##,##0.0"), v); };
    const auto money = [](double v) { return formatNumber(QStringLiteral("##,##0.00"), v); };

    ReportLayout layout;
    layout.title = QStringLiteral("Controle de Zelmar - Balanço");
    layout.page = PageSetup::letter();
    layout.rows.count = int(rows->size());
    const double width = layout.page.contentWidth();

    layout.pageHeader.height = 24.1;
    layout.pageHeader.text({67.7, 0}, layout.title, FontSpec::pixels(QStringLiteral("Arial"), 17, true))
        .text({2.1, 6}, QStringLiteral("EMPRESA"), arial)
        .text({19.1, 6}, QStringLiteral("EMPRESA DE TESTE LTDA"), arial)
        .text({163.0, 6}, QStringLiteral("Pagina"), arial)
        .field({179.9, 6}, [](const PrintContext& c) { return QString::number(c.page); }, arial);
    layout.columnHeader.height = 4.8;
    layout.columnHeader.text({2.1, 0}, QStringLiteral("CODIGO"), arial)
        .text({21.2, 0}, QStringLiteral("PRODUTO"), arial)
        .text({108.0, 0}, QStringLiteral("QUANT"), arial)
        .text({160.9, 0}, QStringLiteral("CUSTO"), arial)
        .text({179.9, 0}, QStringLiteral("TOTAL"), arial)
        .hLine(0, width, 4.6);

    GroupLevel family;
    // The same function supplies the grouping key and the code printed in the header, so it has to
    // be set before the header is built.
    family.key = [row](const PrintContext& c) { return row(c).family; };
    family.header.height = 5.8;
    family.header.text({2.1, 0}, QStringLiteral("FAMILIA : "), arial).field({33.9, 0}, family.key, arial);
    family.header.beforePrint = [sums](const PrintContext&) { sums->familyValue = 0; };
    family.footer.height = 6.3;
    family.footer.text({69.8, 0}, QStringLiteral("TOTAL FAMILIA"), arial)
        .field({175.9, 0, 12.2, Align::Right}, [sums, money](const PrintContext&) { return money(sums->familyValue); }, arial);
    family.footer.afterPrint = [sums](const PrintContext&) { sums->familyValue = 0; };

    GroupLevel group;
    // Group numbers run on across families (0 to 199), so a new family also brings a new group
    // key.
    group.key = [row](const PrintContext& c) { return row(c).group; };
    group.header.height = 5.8;
    group.header.text({2.1, 0}, QStringLiteral("CENTRO DE CUSTO : "), arial).field({33.9, 0}, group.key, arial);
    group.header.beforePrint = [sums](const PrintContext&) { sums->groupQuantity = sums->groupValue = 0; };
    group.footer.height = 6.3;
    group.footer.hLine(80.4, width, 0)
        .text({69.8, 0.5}, QStringLiteral("TOTAL "), arial)
        .field({108.2, 0.5, 12.2, Align::Right}, [sums, quantity](const PrintContext&) { return quantity(sums->groupQuantity); }, arial)
        .field({175.9, 0.5, 12.2, Align::Right}, [sums, money](const PrintContext&) { return money(sums->groupValue); }, arial);
    group.footer.afterPrint = [sums](const PrintContext&) { sums->groupQuantity = sums->groupValue = 0; };
    // Outer level first. Both levels must be complete here, as later changes to the local
    // variables would not reach the layout.
    layout.groups = {family, group};

    layout.detail.height = 4.8;
    // The total column spans 175.9 to 188.1 here, in both footers and in the summary, so move them
    // together to keep the figures aligned.
    layout.detail.field({2.1, 0, 16.4, Align::Right}, [row](const PrintContext& c) { return row(c).code; }, mono)
        .field({21.2, 0}, [row](const PrintContext& c) { return row(c).name.left(35); }, mono)
        .field({108.2, 0, 12.2, Align::Right}, [row, quantity](const PrintContext& c) { return quantity(row(c).quantity); }, mono)
        .field({161.1, 0, 12.2, Align::Right}, [row, money](const PrintContext& c) { return money(row(c).unitValue); }, mono)
        .field({175.9, 0, 12.2, Align::Right},
               [row, money](const PrintContext& c) { return money(row(c).quantity * row(c).unitValue); }, mono);
    // Adds the row to all three levels at once. Row 7 has quantity 7 and unit value 8.25, so 57.75
    // goes into the group, family and report values.
    layout.detail.beforePrint = [sums, row](const PrintContext& c) {
        const double value = row(c).quantity * row(c).unitValue;
        sums->groupQuantity += row(c).quantity;
        sums->groupValue += value;
        sums->familyValue += value;
        sums->reportValue += value;
    };

    layout.summary.height = 10.6;
    layout.summary.hLine(163.0, 195.0, 0)
        .text({120, 2}, QStringLiteral("TOTAL GERAL"), arial)
        .field({175.9, 2, 12.2, Align::Right}, [sums, money](const PrintContext&) { return money(sums->reportValue); }, arial);
    layout.summary.afterPrint = [sums](const PrintContext&) { sums->reportValue = 0; };
    return layout;
}

// Linux gives ru_maxrss in kB, hence the single division by 1024. It is a high-water mark that
// never falls, so a later step's figure includes the peaks of earlier ones.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The rate counts at least 1 ms, which avoids dividing by zero on a tiny run; 100000 rows in 2500
// ms print as 40000 rows/s.
void report(const char* step, int rows, qint64 milliseconds)
{
    std::printf("%-8s %8.2f s  %10.0f rows/s  peak RSS %7.1f MB\n", step, milliseconds / 1000.0,
                rows / (std::max<qint64>(milliseconds, 1) / 1000.0), peakMegabytes());
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, whose constructor loads the platform plugin. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installReportFontSubstitutions();
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    // Deleted with its contents when main returns, so the exported files remain only if an output
    // folder was given.
    QTemporaryDir temporary;
    const QDir folder(argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path());

    const auto rows = std::make_shared<const std::vector<Row>>(makeRows(count));
    const ReportLayout layout = benchLayout(rows, std::make_shared<Sums>());
    // The baseline for the later peaks: the rows are already in memory, but nothing is rendered
    // yet.
    std::printf("start    peak RSS %7.1f MB with %d rows in memory\n", peakMegabytes(), count);

    QElapsedTimer timer;
    timer.start();
    const ReportDocument document = renderReport(layout);
    report("render", count, timer.elapsed());
    std::size_t items = 0;
    std::size_t modelBytes = 0;
    for (const Page& page : document.pages) {
        items += page.items.size();
        // Counts capacity rather than size, to include memory the vectors reserved but do not use.
        modelBytes += page.items.capacity() * sizeof(PageItem) + page.texts.capacity() * sizeof(QChar);
    }
    std::printf("         %d pages, %zu items, page model about %.1f MB\n", document.pageCount(), items,
                modelBytes / 1048576.0);

    const std::pair<ExportFormat, const char*> steps[] = {{ExportFormat::Pdf, "pdf"}, {ExportFormat::Spreadsheet, "xlsx"}};
    for (const auto& [format, name] : steps) {
        const QString path = folder.filePath(QStringLiteral("bench.") + exportSuffix(format));
        timer.restart();
        // Only the export falls between the restart and the elapsed reading; the file's size is
        // looked up afterwards.
        exportDocument(document, format, path);
        report(name, count, timer.elapsed());
        std::printf("         %s, %.1f MB\n", qPrintable(path), QFileInfo(path).size() / 1048576.0);
    }
    return 0;
}
