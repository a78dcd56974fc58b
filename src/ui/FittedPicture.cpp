/*
 * Scales a picture to fit an area with its proportions kept. fittedRect() does the geometry for
 * both the off-screen rendering and the widget's painting, so the two place a centred picture
 * alike.
 */
#include "ui/FittedPicture.h"

#include <QPainter>

namespace zelmar {

QRect fittedRect(const QSize& picture, const QRect& area, bool centred)
{
    if (picture.isEmpty() || area.isEmpty())
        return QRect();
    // A 400x200 picture in a 100x100 area becomes 100x50; centred, its top lies 25 pixels down,
    // otherwise at the area's top left.
    const QSize size = picture.scaled(area.size(), Qt::KeepAspectRatio);
    QRect result(area.topLeft(), size);
    if (centred)
        result.moveCenter(area.center());
    return result;
}

QImage renderFitted(const QImage& picture, const QSize& size, const QColor& background)
{
    // The format has no alpha, so transparent parts of the picture show the background colour.
    QImage result(size, QImage::Format_RGB32);
    result.fill(background);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fittedRect(picture.size(), result.rect(), true), picture);
    return result;
}

PictureArea::PictureArea(bool centred, QWidget* parent) : QWidget(parent), centred_(centred) {}

void PictureArea::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void PictureArea::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fittedRect(picture_.size(), rect(), centred_), picture_);
}

} // namespace zelmar
