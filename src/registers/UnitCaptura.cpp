/*
 * Lets the operator choose a picture file and stores it, reduced, as a product's photo. The load
 * button runs storePhoto, which clears the old rows, reads the chosen file, writes the reduced
 * picture to a temporary file and posts that file's bytes. One attempt closes the window whether
 * or not it worked, so a caller has to read the photo table again to learn the result.
 */
#include "registers/UnitCaptura.h"

#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/DatabaseError.h"
#include "data/Dataset.h"
#include "data/ProductDatasets.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/FittedPicture.h"
#include "ui/WindowParts.h"
#include "ui/WriteRefusal.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace zelmar {

namespace {
const QSize photoFrame(177, 134);
const QSize photoSize(183, 165);
const int aboveFrame = 18;
} // namespace

QImage reducedPhoto(const QImage& picture, const QColor& background)
{
    QImage photo(photoSize, QImage::Format_RGB888);
    // A new QImage holds undefined pixels, so the parts the picture does not cover need this fill.
    photo.fill(background);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The frame starts 18 rows down and is 177 wide, so 183 - 177 = 6 columns on the right and 165
    // - 18 - 134 = 13 rows at the bottom keep the background colour.
    painter.drawImage(fittedRect(picture.size(), QRect(QPoint(0, aboveFrame), photoFrame), true), picture);
    return photo;
}

TFormCaptura::TFormCaptura(AppContext& context, const QString& productCode, QWidget* parent)
    : Window(parent), context_(context), productCode_(productCode.trimmed()),
      tabFoto_(photosOfProduct(context.connection(), this))
{
    setObjectName(QStringLiteral("FormCaptura"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(210, 188);
    // The centre is taken from rect(), so the fixed size has to be set before this line.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    photoArea_ = new PictureArea(true, this);
    photoArea_->setObjectName(QStringLiteral("Image1"));
    photoArea_->setGeometry(QRect(QPoint(16, 12), photoFrame));

    const QList<QPushButton*> buttons =
        makeButtons(this,
                    {{.objectName = QStringLiteral("BitBtn1"),
                      .caption = QStringLiteral("Cad Foto"),
                      .onClick = [this] { loadPhotoClicked(); }},
                     {.objectName = QStringLiteral("BitBtn2"), .caption = QStringLiteral("Fechar"), .onClick = [this] {
                          reject();
                      }}});
    buttons.at(0)->setGeometry(16, 152, 85, 28);
    buttons.at(1)->setGeometry(108, 152, 85, 28);
    setEscapeButton(buttons.at(1));
}

void TFormCaptura::loadPhotoClicked()
{
    const QString notStored = QStringLiteral("A foto do produto %1 não foi gravada.").arg(productCode_);
    // Whatever fails, the window closes; the operator is told the product may be left without a photo.
    try {
        storePhoto();
    } catch (const DatabaseError& error) {
        tellWriteRefused(context_.dialogs, this, notStored, error, RefusedWrite::Photo);
    } catch (const ZelmarError& error) {
        context_.dialogs.error(this, notStored + QLatin1Char('\n') + error.text());
    }
    accept();
}

void TFormCaptura::storePhoto()
{
    tabFoto_->setParam(QStringLiteral("CODIGO"), productCode_);
    tabFoto_->open();
    // Clears every row the product has, duplicates included, before a file is chosen. Cancelling
    // the file dialog is therefore also a way to delete the photo.
    while (!tabFoto_->isEmpty())
        tabFoto_->remove();

    const QString file = context_.dialogs.openFileName(this, QString(), QStringLiteral("JPG (*.jpg);;JPEG (*.jpeg);;BMP (*.bmp)"));
    if (file.isEmpty())
        return;
    const QImage picture(file);
    if (picture.isNull()) // a file that is no picture leaves the product without one, as cancelling does
        return;
    photoArea_->setPicture(picture);

    const QString temporary = context_.settings.filePath(QStringLiteral("temp.bmp"));
    if (!reducedPhoto(picture, palette().color(QPalette::Window)).save(temporary, "BMP"))
        throw ZelmarError(QStringLiteral("Não foi possível criar o arquivo \"%1\".").arg(temporary));
    QFile stored(temporary);
    if (!stored.open(QIODevice::ReadOnly))
        throw ZelmarError(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(temporary));

    tabFoto_->append();
    tabFoto_->setValue(QStringLiteral("CODIGO"), productCode_);
    // The field receives a complete BMP file, header included, which is what lets a reader decode
    // it without being told the format.
    tabFoto_->setValue(QStringLiteral("FOTO"), stored.readAll());
    tabFoto_->post();
}

} // namespace zelmar
