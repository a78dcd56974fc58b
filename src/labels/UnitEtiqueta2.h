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
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void pickCodeInto(QLineEdit* box);
    std::optional<reports::ReportLayout> labels();

    AppContext& context_;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QLineEdit* edit3_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* preview_ = nullptr;
};

} // namespace zelmar
