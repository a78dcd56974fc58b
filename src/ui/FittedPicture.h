#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace zelmar {

// Where a picture stretched proportionally to fill an area lands: the whole picture, as large as fits.
QRect fittedRect(const QSize& picture, const QRect& area, bool centred);

// The picture as a picture area of that size shows it centred, on the background colour.
QImage renderFitted(const QImage& picture, const QSize& size, const QColor& background);

// A picture area that shows its picture stretched proportionally.
class PictureArea : public QWidget {
    Q_OBJECT
public:
    PictureArea(bool centred, QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool centred_;
    QImage picture_;
};

} // namespace zelmar
