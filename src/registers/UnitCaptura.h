#pragma once

#include "ui/Window.h"
#include <QImage>

class QLineEdit;

namespace zelmar {

struct AppContext;
class Dataset;
class PictureArea;

// Loads a picture file and stores it, reduced, as the product's one photo.
class TFormCaptura : public Window {
    Q_OBJECT
public:
    explicit TFormCaptura(AppContext& context, QWidget* parent = nullptr);

    // The hidden code box the product register fills before showing the window.
    QLineEdit* codeBox() const { return codeBox_; }

private:
    void loadPhotoClicked();
    void storePhoto(const QString& code);

    AppContext& context_;
    Dataset* tabFoto_;
    QLineEdit* codeBox_;     // Edit1
    PictureArea* photoArea_; // Image1
};

// The stored form of a photo: the picture as the 177 × 134 frame shows it, taken as a 183 × 165 bitmap
// from the frame's left edge and 18 pixels above its top.
QImage reducedPhoto(const QImage& picture, const QColor& background);

} // namespace zelmar
