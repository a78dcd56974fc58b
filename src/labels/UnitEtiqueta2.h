#pragma once

#include "ui/Window.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace zelmar {

struct AppContext;
namespace reports {
struct ReportLayout;
}

// Product labels of a code range for the thermal label printer, one label a page, printed directly on the
// default printer; "Visualizar" shows the same labels in the preview, from which they can be saved as a PDF.
class TFormEtiqueta2 : public Window {
    Q_OBJECT
public:
    explicit TFormEtiqueta2(AppContext& context, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void firstCodeSearchClicked();
    void lastCodeSearchClicked();
    void printClicked();
    void previewClicked();
    void pickCodeInto(QLineEdit* box);
    std::optional<reports::ReportLayout> labels();

    AppContext& context_;
    QLineEdit* firstCodeBox_ = nullptr; // Edit1
    QLineEdit* lastCodeBox_ = nullptr;  // Edit2
    QLineEdit* copiesBox_ = nullptr;    // Edit3
    QPushButton* confirm_ = nullptr;
    QPushButton* preview_ = nullptr;
};

} // namespace zelmar
