#pragma once

#include "core/LabelGeometry.h"
#include "ui/Window.h"

#include <QList>

#include <map>

class QLineEdit;
class QPushButton;

namespace zelmar {

struct AppContext;

// The geometry window of a label sheet: one box a line of its file (Edit1, Edit2, ...), showing the file's
// lines or the window's defaults; "Confirmar" writes the boxes as the file's lines, "Restaurar Padrão" puts
// the defaults back in the boxes, "Retornar" closes without writing.
class GeometryWindow : public Window {
    Q_OBJECT
public:
    // `emptyLineDefaults`: what a box shows when the file leaves its line empty, by line index from 0.
    GeometryWindow(AppContext& context, const LabelGeometryFile& geometry, const QString& caption,
                   std::map<int, int> emptyLineDefaults, QWidget* parent = nullptr);

private:
    void confirmClicked();
    void restoreDefaultsClicked();
    QString filePath() const;

    AppContext& context_;
    const LabelGeometryFile& geometry_;
    QList<QLineEdit*> boxes_;
};

} // namespace zelmar
