/*
 * Lets the operator pick a picture, renders it at the size that goes with a chosen screen
 * resolution and writes the result as a bitmap at logoFilePath(). The screen size menu sets
 * captured_, which the next browse uses for rendering, so a size has to be chosen before the
 * picture. Two stacked picture areas show the rendered logo behind and the original in front.
 * After a browse a timer leaves the result in view for a moment and then accepts the dialog.
 */
#include "app/UnitLogo.h"

#include "core/LogoFile.h"
#include "core/ZelmarError.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/FittedPicture.h"

#include <QImageReader>
#include <QMenuBar>
#include <QSaveFile>
#include <QScreen>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace zelmar {

namespace {

void saveBitmap(const QImage& image, const QString& path)
{
    // Written aside and renamed, so a failure leaves the old logo in place.
    QSaveFile file(path);
    // The chain stops at the first failure, so commit() runs only after a complete write; without
    // it QSaveFile throws its temporary file away.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "BMP") || !file.commit())
        throw ZelmarError(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
}

} // namespace

// In each row the captured picture is as wide as the window and 20 pixels lower, for example 500
// against 480 in the first.
const TFormLogo::ScreenSize TFormLogo::kScreenSizes[4] = {
    {"1 - 800 x 600", {800, 500}, {800, 480}},
    {"2 - 1024 x 768", {1024, 700}, {1024, 680}},
    {"3 - 1280 x 768", {1280, 700}, {1280, 680}},
    {"4 - 1366 x 768", {1366, 700}, {1366, 680}},
};

TFormLogo::TFormLogo(AppContext& context, QWidget* parent)
    : Window(parent, Qt::Dialog | Qt::FramelessWindowHint), context_(context)
{
    setObjectName(QStringLiteral("FormLogo"));

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* sizes = menu->addMenu(QStringLiteral("Tamanho do video"));
    // The lambda keeps a reference to the table entry, which stays valid because the table is
    // static.
    for (const ScreenSize& size : kScreenSizes)
        connect(sizes->addAction(QString::fromLatin1(size.caption)), &QAction::triggered, this,
                [this, &size] { chooseScreenSize(size); });
    QMenu* search = menu->addMenu(QStringLiteral("Procura imagem"));
    connect(search->addAction(QStringLiteral("Procurar imagem no computador, gravar e sair")), &QAction::triggered,
            this, &TFormLogo::browseClicked);
    QMenu* leave = menu->addMenu(QStringLiteral("Sair"));
    connect(leave->addAction(QStringLiteral("Sair sem gravar")), &QAction::triggered, this, &QDialog::reject);

    auto* pictures = new QWidget(this);
    auto* stack = new QStackedLayout(pictures);
    // StackAll keeps both areas visible at once; the current widget is the one drawn on top.
    stack->setStackingMode(QStackedLayout::StackAll);
    savedLogo_ = new PictureArea(false, pictures);
    savedLogo_->setObjectName(QStringLiteral("Image1"));
    chosenPicture_ = new PictureArea(true, pictures);
    chosenPicture_->setObjectName(QStringLiteral("Image2"));
    stack->addWidget(savedLogo_);
    stack->addWidget(chosenPicture_);
    stack->setCurrentWidget(chosenPicture_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu);
    layout->addWidget(pictures);

    closeTimer_ = new QTimer(this);
    closeTimer_->setObjectName(QStringLiteral("Timer1"));
    // One shot of 3000 ms; starting it again while it runs begins the three seconds anew.
    closeTimer_->setSingleShot(true);
    closeTimer_->setInterval(3000);
    connect(closeTimer_, &QTimer::timeout, this, &QDialog::accept);

    if (QScreen* current = screen())
        move(current->geometry().topLeft());
    // Gives captured_ its first value, so browsing works before any size is picked from the menu.
    chooseScreenSize(kScreenSizes[0]);
}

// Affects the window now and only later renderings: a logo already written is not rendered again.
void TFormLogo::chooseScreenSize(const ScreenSize& size)
{
    captured_ = size.captured;
    setFixedSize(size.window);
}

// A cancelled file choice skips the block but still starts the closing timer. An unreadable
// picture or a failed write throws before the timer is started, so the window stays open.
void TFormLogo::browseClicked()
{
    const QString file = context_.dialogs.openFileName(
        this, QStringLiteral("Procurar imagem"),
        QStringLiteral("Imagens (*.bmp *.jpg *.jpeg *.png *.gif *.ico);;Todos os arquivos (*)"));
    if (!file.isEmpty()) {
        QImageReader reader(file);
        // Turns or mirrors the picture as its orientation metadata asks, which read() would
        // otherwise ignore.
        reader.setAutoTransform(true);
        const QImage picture = reader.read();
        if (picture.isNull())
            throw ZelmarError(QStringLiteral("Não foi possível abrir a imagem %1: %2").arg(file, reader.errorString()));
        chosenPicture_->setPicture(picture);
        const QImage logo = renderFitted(picture, captured_, palette().color(QPalette::Window));
        savedLogo_->setPicture(logo);
        saveBitmap(logo, logoFilePath(context_.settings));
    }
    closeTimer_->start();
}

} // namespace zelmar
