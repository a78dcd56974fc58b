#pragma once

#include "ui/Window.h"

#include <QSize>

class QTimer;

namespace zelmar {

struct AppContext;
class PictureArea;

// Logo set-up: the chosen picture, scaled to the chosen screen size, becomes templogo.bmp.
class TFormLogo : public Window {
    Q_OBJECT
public:
    explicit TFormLogo(AppContext& context, QWidget* parent = nullptr);

private:
    struct ScreenSize {
        const char* caption;
        QSize window;
        QSize captured;
    };
    static const ScreenSize kScreenSizes[4];

    void chooseScreenSize(const ScreenSize& size);
    void browseClicked();

    AppContext& context_;
    QSize captured_;
    PictureArea* savedLogo_;     // Image1, back: the saved logo
    PictureArea* chosenPicture_; // Image2, front: the chosen picture
    QTimer* closeTimer_;         // Timer1
};

} // namespace zelmar
