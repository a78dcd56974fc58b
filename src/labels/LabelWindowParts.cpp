/*
 * Holds what the label windows share: their range boxes, copies combo, sample pictures and
 * buttons, and the path from a code range to a preview. previewSheetLabels hands runReport a
 * callback that reads and checks the products, then has the window's own layout function lay them
 * out with the saved geometry. The thermal label window calls productsToLabel directly, so the
 * same refusals apply there.
 */
#include "labels/LabelWindowParts.h"

#include "core/LabelGeometry.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "labels/LabelTable.h"
#include "reports/ReportRun.h"
#include "reports/engine/Code39.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Window.h"
#include "ui/WindowParts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <cmath>

namespace zelmar {

// The rows carry the addresses of the caller's pointers, which are set when a BoxTable is built
// from them; until then the pointers must not be used.
QList<BoxRow> codeRangeBoxes(QLineEdit*& firstCodeBox, QLineEdit*& lastCodeBox)
{
    return {
        {.objectName = QStringLiteral("Edit1"),
         .label = QStringLiteral("Codigo"),
         .maxLength = 14,
         .keepIn = &firstCodeBox},
        {.objectName = QStringLiteral("Edit2"), .label = QStringLiteral("a"), .maxLength = 14, .keepIn = &lastCodeBox}};
}

void showCodeRange(AppContext& context, QLineEdit* first, QLineEdit* last)
{
    const ProductCodeRange range = readProductCodeRange(context.connection());
    first->setText(range.first);
    last->setText(range.last);
}

QComboBox* makeCopiesCombo(QWidget* parent, int step, int last)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("ComboBox1"));
    combo->addItem(QStringLiteral("01 de cada"));
    // The step should equal the labels in a row, since labelRows reads the entry as a number of
    // rows: with step 4, entry 2 reads "08 de cada" and makes 2 rows of 4 cells. It must be above
    // 0 or the loop would not end.
    for (int copies = step; copies <= last; copies += step)
        combo->addItem(QStringLiteral("%1 de cada").arg(copies, 2, 10, QLatin1Char('0')));
    combo->setCurrentIndex(0);
    return combo;
}

QImage code39Sample(const QString& code)
{
    constexpr double kFontPixels = 37;
    constexpr double kScreenDotsPerMm = 1 / reports::kMmPerPixel;
    const QString text = reports::code39Text(code);
    // A narrow bar is rounded down to whole pixels but kept at 1 or more: 2.7 becomes 2 and 0.6
    // becomes 1. The image width is computed from this.
    const double narrow = std::max(1.0, std::floor(reports::code39Metrics(kFontPixels).narrowMm * kScreenDotsPerMm));
    const QSize size(int(std::ceil(reports::code39WidthInNarrows(text) * narrow)), int(kFontPixels));
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background must be filled before the bars are
    // drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    reports::code39Painter(kFontPixels)(painter, QRectF(QPointF(), size), text, kScreenDotsPerMm);
    return image;
}

QImage ean13Sample()
{
    // DrawEan13 draws 95 modules from x = 10; as much blank again on the right.
    QImage image(115, 86, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawEan13(kEan13SampleNumber, painter);
    return image;
}

QLabel* makePicture(QWidget* parent, const QString& objectName, const QImage& image)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(objectName);
    picture->setPixmap(QPixmap::fromImage(image));
    return picture;
}

// A returned list holds at least one product, and its codes can all be encoded, so callers need
// only test for nullopt.
std::optional<std::vector<LabelProduct>> productsToLabel(AppContext& context, QWidget* parent, const QString& first,
                                                         const QString& last)
{
    std::vector<LabelProduct> products = readLabelProducts(context.connection(), first, last);
    const QString refusal = labelRefusal(products);
    if (!refusal.isEmpty()) {
        context.dialogs.message(parent, refusal);
        return std::nullopt;
    }
    return products;
}

QList<QPushButton*> makeSheetLabelButtons(Window& window, QLineEdit* lastBox, const std::function<void()>& confirm,
                                          const std::function<void()>& adjust)
{
    // The order matters: at(0) is taken as "Confirmar" here and in the windows, and at(2) as the
    // Escape button.
    const QList<QPushButton*> buttons = makeButtons(
        &window, {
                     {QStringLiteral("BitBtn2"), QStringLiteral("Confirmar"), confirm},
                     {QStringLiteral("BitBtn3"), QStringLiteral("Ajutar Etiqueta na folha"), adjust},
                     {QStringLiteral("BitBtn1"), QStringLiteral("Retornar"), [&window] { window.reject(); }},
                 });
    window.setEscapeButton(buttons.at(2));
    chainEnter({lastBox, buttons.at(0)});
    return buttons;
}

void previewSheetLabels(AppContext& context, Window& window, QPushButton* confirm, const QString& first,
                        const QString& last, const LabelGeometryFile& geometry, const SheetLabelLayout& layout)
{
    const bool previewed = reports::runReport(context.dialogs, confirm, reports::ReportOutput::Preview, [&] {
        std::optional<reports::ReportLayout> labels;
        const auto products = productsToLabel(context, &window, first, last);
        // The operator has already seen the reason, so the empty layout just ends the run.
        if (!products)
            return labels;
        // Looked up on each run, so geometry saved from the adjustment window counts from the next
        // preview.
        labels = layout(*products, layoutGeometry(geometry, context.settings.filePath(geometry.fileName)));
        return labels;
    }, &window);
    // After a refusal the window stays open with the range still in its boxes, ready to be
    // corrected.
    if (previewed)
        window.accept();
}

} // namespace zelmar
