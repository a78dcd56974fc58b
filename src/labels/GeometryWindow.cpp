/*
 * Lets the operator edit a label sheet's geometry file, one text box for each line. The boxes are
 * filled with the window's defaults first and then overwritten from the file, if it can be read.
 * Confirming checks every box before anything is written, so the file gets a full set of integers
 * or stays as it was. Box order, the geometry's line order and the file's line order are one and
 * the same index.
 */
#include "labels/GeometryWindow.h"

#include "core/Settings.h"
#include "ui/AppContext.h"
#include "ui/BoxTable.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/WindowParts.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelmar {

// Keeps a reference to the geometry, not a copy, so the caller's object must outlive the window.
GeometryWindow::GeometryWindow(AppContext& context, const LabelGeometryFile& geometry, const QString& caption,
                               std::map<int, int> emptyLineDefaults, QWidget* parent)
    : Window(parent), context_(context), geometry_(geometry)
{
    setWindowTitle(caption);

    QList<BoxRow> rows;
    for (std::size_t i = 0; i < geometry.lines.size(); ++i)
        rows.append({.objectName = QStringLiteral("Edit%1").arg(i + 1), .label = geometry.lines[i].caption, .maxLength = 6});
    const BoxTable boxes(this, nullptr, rows);
    boxes_ = boxes.boxes();

    const QList<QPushButton*> buttons = makeButtons(
        this,
        {
            {QStringLiteral("BitBtn2"), QStringLiteral("Confirmar"), [this] { confirmClicked(); }},
            {QStringLiteral("BitBtn3"), QStringLiteral("Restaurar Padrão"), [this] { restoreDefaultsClicked(); }},
            {QStringLiteral("BitBtn1"), QStringLiteral("Retornar"), [this] { reject(); }},
        });
    setEscapeButton(buttons.at(2));
    chainEnter({boxes.last(), buttons.at(0)});

    auto* form = new QFormLayout;
    boxes.addRowsTo(form);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(makeHeading(this, QStringLiteral("Coordenadas informadas em Pixels")));
    layout->addWidget(makeHeading(this, QStringLiteral("Somente informar numeros inteiros")));
    layout->addLayout(form);
    layout->addLayout(makeButtonRow(buttons, RowAlignment::Centre));

    // Needs boxes_ filled. The defaults remain only when no file is read: value(i) gives an empty
    // text past the file's end, so a short file blanks the remaining boxes unless
    // emptyLineDefaults has a number for them.
    restoreDefaultsClicked();
    if (const std::optional<QStringList> lines = readGeometryLines(filePath())) {
        for (qsizetype i = 0; i < boxes_.size(); ++i) {
            QString shown = lines->value(i);
            const auto fallback = emptyLineDefaults.find(int(i));
            if (shown.trimmed().isEmpty() && fallback != emptyLineDefaults.end())
                shown = QString::number(fallback->second);
            boxes_[i]->setText(shown);
        }
    }
    setInitialFocus(boxes.first());
}

QString GeometryWindow::filePath() const
{
    return context_.settings.filePath(geometry_.fileName);
}

void GeometryWindow::confirmClicked()
{
    // Collects the trimmed texts first and writes after the loop. An empty box or "12.5" stops it
    // at that box, with the focus there and the window still open; a negative integer passes.
    QStringList lines;
    for (qsizetype i = 0; i < boxes_.size(); ++i) {
        const QString text = boxes_[i]->text().trimmed();
        bool integer = false;
        text.toInt(&integer);
        // A line the layout cannot read would be printed with its default without a word.
        if (!integer) {
            context_.dialogs.message(this, QStringLiteral("\"%1\" precisa de um número inteiro.\nNada foi gravado.")
                                               .arg(geometry_.lines[std::size_t(i)].caption));
            giveFocus(boxes_[i]);
            return;
        }
        lines << text;
    }
    writeGeometryLines(filePath(), lines);
    accept();
}

void GeometryWindow::restoreDefaultsClicked()
{
    // Changes the boxes only; the file keeps its lines until the operator confirms.
    for (qsizetype i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(QString::number(geometry_.lines[std::size_t(i)].windowDefault));
}

} // namespace zelmar
