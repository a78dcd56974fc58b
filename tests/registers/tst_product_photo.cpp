/*
 * Checks how a product's photo is replaced, removed or left alone by the capture window, opened
 * directly or from the register. The path of the picture is queued in the scripted dialogs before
 * the button is clicked; the window then turns that file into a bitmap of fixed size and stores it
 * in FOTOS under the product's code. Tests start from rows holding the bytes "old" where they need
 * to see whether an earlier photo survived. The help window with its advice text is checked on its
 * own.
 */
#include "ProductRegisterForm.h"
#include "data/Connection.h"
#include "registers/UnitAjuFoto.h"
#include "registers/UnitCaptura.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace zelmar;
using namespace zelmar::test;

namespace {

using Kind = ScriptedDialogs::Kind;

// A picture twice as wide as high, red, so the fitted photo shows where it landed.
QString writePicture(const QTemporaryDir& dir, const char* format)
{
    QImage picture(400, 200, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("picture.") + QString::fromLatin1(format).toLower());
    picture.save(path, format);
    return path;
}

void addPhoto(TestApp& app, int id, const QString& code)
{
    app.exec("INSERT INTO FOTOS (ID, CODIGO, FOTO) VALUES (:ID, :C, :F)", {{"ID", id}, {"C", code}, {"F", QByteArray("old")}});
}

// Runs one capture from opening to closing. A file answer has to be queued before the call; with
// none queued the file dialog counts as cancelled. A failed QVERIFY leaves this helper only, so
// the caller still runs its own checks.
void storeFor(TestApp& app, const QString& code)
{
    TFormCaptura capture(app.context, code);
    capture.show();
    click(capture, "BitBtn1");
    QVERIFY(!capture.isVisible());
}

// Red as a compressed picture gives it back.
bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

// Reads a single value, so it is meant for a code with one row left in FOTOS.
QByteArray storedPhoto(TestApp& app, const QString& code)
{
    return app.scalar("SELECT FOTO FROM FOTOS WHERE CODIGO = :C", {{"C", code}}).toByteArray();
}

} // namespace

class ProductPhotoTest : public QObject {
    Q_OBJECT

private slots:
    void chosenPictureReplacesThePhoto_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("jpg") << QByteArray("JPG");
        QTest::newRow("bmp") << QByteArray("BMP");
    }

    void chosenPictureReplacesThePhoto()
    {
        QFETCH(QByteArray, format);
        TestApp app;
        // Two rows share code 000001 and a third belongs to 000002: storing has to reduce the
        // first two to one and leave the other product's row in place.
        addPhoto(app, 1, "000001");
        addPhoto(app, 2, "000001");
        addPhoto(app, 3, "000002");
        QTemporaryDir files;
        app.dialogs.fileAnswers.push_back(writePicture(files, format.constData()));
        // The blanks around the code must be dropped, or the new row would not be found under
        // 000001 below.
        storeFor(app, " 000001 ");

        QCOMPARE(app.dialogs.texts(Kind::OpenFile).size(), 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FOTOS WHERE CODIGO = '000001'").toInt(), 1);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FOTOS WHERE CODIGO = '000002'").toInt(), 1);
        const QByteArray stored = storedPhoto(app, "000001");
        // "BM" opens a BMP file, so the JPG row also proves that the picture is converted and not
        // stored as it was read.
        QVERIFY(stored.startsWith("BM"));
        QImage photo;
        QVERIFY(photo.loadFromData(stored, "BMP"));
        QCOMPARE(photo.size(), QSize(183, 165));
        // 400 x 200 fitted into 177 x 134 from 18 pixels down: 177 x 88, centred in the frame.
        QVERIFY(isRed(photo.pixel(88, 18 + 67)));
        // The picture's top edge lies at 18 + (134 - 88) / 2 = 41 and its bottom near 129. Row 44
        // is therefore just inside, while row 28 is in the blank band above it, row 5 is above the
        // frame and column 180 is right of the 177 pixels of width.
        QVERIFY(isRed(photo.pixel(2, 18 + 26)));
        QVERIFY(!isRed(photo.pixel(88, 18 + 10)));
        QVERIFY(!isRed(photo.pixel(88, 5)));
        QVERIFY(!isRed(photo.pixel(180, 18 + 67)));
        // The same bytes are also left in temp.bmp in the settings folder, which has to match the
        // database value exactly.
        QFile temporary(app.settings.filePath("temp.bmp"));
        QVERIFY(temporary.open(QIODevice::ReadOnly));
        QCOMPARE(temporary.readAll(), stored);
    }

    // The register hands the product it shows to the photo window, which stores the photo for that product.
    void theRegisterHandsItsProductToThePhotoWindow()
    {
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "A"}, {"ESTGERAL", 1.0}});
        addProduct(app, {{"CODIGO", "000002"}, {"NOME", "B"}, {"ESTGERAL", 1.0}});
        QTemporaryDir files;
        app.dialogs.fileAnswers.push_back(writePicture(files, "BMP"));
        ProductRegisterForm form(app);
        QVERIFY(showActive(*form.window));
        // Moving off the first product matters: a photo window given the first code instead of the
        // one shown would store under 000001 and fail the last check.
        form.click("SpeedButton2");
        QCOMPARE(form.code()->text(), QString("000002"));
        app.dialogs.onWindow([](QDialog& capture) {
            QVERIFY(showActive(capture));
            click(capture, "BitBtn1");
        });
        form.click("BitBtn7");

        QCOMPARE(app.dialogs.texts(Kind::Window), QStringList{"TFormCaptura"});
        QVERIFY(app.dialogs.errors().isEmpty());
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FOTOS").toInt(), 1);
        QVERIFY(storedPhoto(app, "000002").startsWith("BM"));
    }

    // No file answer is queued, so the dialog is cancelled. The old row goes all the same:
    // cancelling the choice means no photo, unlike the close button, which keeps it.
    void cancellingRemovesThePhoto()
    {
        TestApp app;
        addPhoto(app, 1, "000001");
        storeFor(app, "000001");
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FOTOS").toInt(), 0);
    }

    void aFileThatIsNoPictureStoresNothing()
    {
        TestApp app;
        addPhoto(app, 1, "000001");
        QTemporaryDir files;
        // The name ends in .jpg but the content is plain text, so the file passes by its name and
        // fails when it is read as an image. The earlier photo is removed and no error is shown.
        QFile text(files.filePath("notes.jpg"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        app.dialogs.fileAnswers.push_back(text.fileName());
        storeFor(app, "000001");
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FOTOS").toInt(), 0);
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    void closeChangesNothing()
    {
        TestApp app;
        addPhoto(app, 1, "000001");
        TFormCaptura capture(app.context, "000001");
        capture.show();
        click(capture, "BitBtn2");
        QVERIFY(!capture.isVisible());
        // The bytes are compared, not just the row count, because a photo stored anew would also
        // leave one row.
        QCOMPARE(storedPhoto(app, "000001"), QByteArray("old"));
        QVERIFY(app.dialogs.shown.empty());
        QCOMPARE(capture.size(), QSize(210, 188));
        QVERIFY(capture.windowFlags() & Qt::FramelessWindowHint);
    }

    void helpShowsTheAdvice()
    {
        TestApp app;
        TFormAjuFoto help(app.context);
        QCOMPARE(help.windowTitle(), QString(".: Auxiliar com a imagem :."));
        const QStringList text = box<QPlainTextEdit>(help, "Memo1")->toPlainText().split('\n');
        QCOMPARE(text.size(), 10);
        QCOMPARE(text[0], QString("A foto do produto poderá ser capturada, utilizando uma WebCam, "));
        QCOMPARE(text[2], QString());
        QCOMPARE(text[9], QString("espaço, pois a mesma ja foi gravada em um arquivo de dados"));
        help.show();
        click(help, "BitBtn1");
        QVERIFY(!help.isVisible());
    }
};

ZELMAR_TEST_MAIN(ProductPhotoTest)
#include "tst_product_photo.moc"
