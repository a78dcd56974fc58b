#pragma once

#include "data/LabelProducts.h"
#include "reports/engine/ReportLayout.h"
#include "ui/BoxTable.h"

#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zelmar {

struct AppContext;
struct LabelGeometryFile;
class Window;

// The code range boxes of the label windows: Edit1 "Codigo" and Edit2 "a", kept in the window's members.
QList<BoxRow> codeRangeBoxes(QLineEdit*& firstCodeBox, QLineEdit*& lastCodeBox);
// Puts the first and the last product code into the range boxes.
void showCodeRange(AppContext& context, QLineEdit* first, QLineEdit* last);

// The copies combo (ComboBox1): "01 de cada", then every `step` up to `last` ("04 de cada" ... "60 de cada");
// its entry number k > 0 means k rows of each product.
QComboBox* makeCopiesCombo(QWidget* parent, int step, int last);

// A sample symbol shown in a window: Code 39 of the text as the label layouts draw it, at the font height
// of the simple labels; and the EAN-13 of the fixed sample number, as DrawEan13 draws it.
QImage code39Sample(const QString& code);
QImage ean13Sample();
inline const QString kEan13SampleNumber = QStringLiteral("7891234567895");
QLabel* makePicture(QWidget* parent, const QString& objectName, const QImage& image);

// The products of the range for a label run; when they cannot be labelled (none, or codes Code 39 cannot
// encode) the operator is told why and nullopt comes back.
std::optional<std::vector<LabelProduct>> productsToLabel(AppContext& context, QWidget* parent, const QString& first,
                                                         const QString& last);

// The buttons of the label sheet windows: "Confirmar" (BitBtn2), "Ajutar Etiqueta na folha" (BitBtn3) and
// "Retornar" (BitBtn1), which is the window's Escape button; Enter on `lastBox` moves to "Confirmar".
QList<QPushButton*> makeSheetLabelButtons(Window& window, QLineEdit* lastBox, const std::function<void()>& confirm,
                                          const std::function<void()>& adjust);

// Previews a label sheet run of the range from `confirm`: `layout` lays out the range's products with the
// sheet geometry saved in `geometry`'s file. A range that cannot be labelled stops there; the window closes
// once the labels were previewed.
using SheetLabelLayout =
    std::function<reports::ReportLayout(const std::vector<LabelProduct>& products, const std::vector<int>& geometry)>;
void previewSheetLabels(AppContext& context, Window& window, QPushButton* confirm, const QString& first,
                        const QString& last, const LabelGeometryFile& geometry, const SheetLabelLayout& layout);

} // namespace zelmar
