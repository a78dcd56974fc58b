#pragma once

#include "ui/Window.h"

#include <QImage>
#include <QString>

namespace zelmar {

struct AppContext;
class Dataset;
class PictureArea;

// Loads a picture file and stores it, reduced, as the one photo of the product it is given.
class TFormCaptura : public Window {
    Q_OBJECT
public:
    TFormCaptura(AppContext& context, const QString& productCode, QWidget* parent = nullptr);

private:
    void loadPhotoClicked();
    void storePhoto();

    AppContext& context_;
    const QString productCode_;
    Dataset* tabFoto_;
    PictureArea* photoArea_; // Image1
};

// The stored form of a photo: the picture as the 177 × 134 frame shows it, taken as a 183 × 165 bitmap
// from the frame's left edge and 18 pixels above its top.
QImage reducedPhoto(const QImage& picture, const QColor& background);

} // namespace zelmar
