/*
 * Drives the logo window through its menu and checks the bitmap it leaves in the settings folder.
 * Answers for the file dialog are queued in app.dialogs before the menu item is chosen; then the
 * errors shown, the saved file and the window's timer are compared with the row's expectations.
 * Cancelling the dialog and picking an unloadable picture both save nothing, but only the
 * cancelled dialog lets the window close. A further test blocks the target path, so that the save
 * itself fails.
 */
#include "app/UnitLogo.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// A picture twice as wide as high: red, with a blue left half so that orientation shows.
QString writePicture(const QString& folder)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    const QString path = folder + "/picture.png";
    picture.save(path);
    return path;
}

} // namespace

// The logo window fits a picture into the chosen size, saves it as the logo and closes itself a moment later.
class LogoWindowTest : public QObject {
    Q_OBJECT

private slots:
    void logo_data()
    {
        QTest::addColumn<QString>("sizeItem");
        QTest::addColumn<QString>("picture"); // "valid", "none" (dialog cancelled) or "unloadable"
        // An invalid QSize() means that no logo file may exist afterwards.
        QTest::addColumn<QSize>("saved");
        QTest::addColumn<bool>("closes");
        QTest::newRow("default size") << "" << "valid" << QSize(800, 480) << true;
        QTest::newRow("size 2") << "2 - 1024 x 768" << "valid" << QSize(1024, 680) << true;
        QTest::newRow("size 4") << "4 - 1366 x 768" << "valid" << QSize(1366, 680) << true;
        QTest::newRow("dialog cancelled") << "" << "none" << QSize() << true;
        QTest::newRow("unloadable picture") << "" << "unloadable" << QSize() << false;
    }

    void logo()
    {
        QFETCH(QString, sizeItem);
        QFETCH(QString, picture);
        QFETCH(QSize, saved);
        QFETCH(bool, closes);
        TestApp app;
        const QString logoPath = app.settings.filePath("templogo.bmp");
        if (picture == "valid")
            app.dialogs.fileAnswers.push_back(writePicture(app.database.home()));
        if (picture == "unloadable") {
            // The file exists and can be opened, so the failure comes from decoding its content.
            QFile bad(app.database.home() + "/bad.png");
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write("not a picture");
            bad.close();
            app.dialogs.fileAnswers.push_back(bad.fileName());
        }
        TFormLogo window(app.context);
        window.show();
        if (!sizeItem.isEmpty())
            chooseMenuItem(window, sizeItem);
        chooseMenuItem(window, "Procurar imagem no computador, gravar e sair");

        QCOMPARE(app.dialogs.errors().size(), picture == "unloadable" ? 1 : 0);
        QCOMPARE(QFile::exists(logoPath), saved.isValid());
        if (saved.isValid()) {
            const QImage logo(logoPath);
            QCOMPARE(logo.size(), saved);
            // The 2:1 picture keeps its proportions, centred on the background, blue half on the left.
            QCOMPARE(logo.pixelColor(saved.width() / 4, saved.height() / 2), QColor(Qt::blue));
            QCOMPARE(logo.pixelColor(saved.width() * 3 / 4, saved.height() / 2), QColor(Qt::red));
            // For 800 x 480 the 200 x 100 picture grows to 800 x 400, with 40 rows of background
            // above and below, and the samples above fall at (200, 240) and (600, 240). For 1366 x
            // 680 it becomes 1360 x 680 with 3 columns of background on either side, so (0, 0)
            // still lies outside the picture.
            QVERIFY(logo.pixelColor(0, 0) != QColor(Qt::red) && logo.pixelColor(0, 0) != QColor(Qt::blue));
        }
        auto* timer = window.findChild<QTimer*>("Timer1");
        QCOMPARE(timer->isActive(), closes);
        if (closes)
            QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
    }

    void logoThatCannotBeWrittenShowsTheError()
    {
        TestApp app;
        const QString logoPath = app.settings.filePath("templogo.bmp");
        // A folder in the logo's place cannot be replaced by a file.
        QVERIFY(QDir().mkpath(logoPath));
        app.dialogs.fileAnswers.push_back(writePicture(app.database.home()));
        TFormLogo window(app.context);
        window.show();
        chooseMenuItem(window, "Procurar imagem no computador, gravar e sair");
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY(QFileInfo(logoPath).isDir());
        // With the save failed the window stays open, so it is left by hand through the menu.
        QVERIFY(!window.findChild<QTimer*>("Timer1")->isActive());
        chooseMenuItem(window, "Sair sem gravar");
        QVERIFY(!window.isVisible());
    }
};

ZELMAR_TEST_MAIN(LogoWindowTest)
#include "tst_logo_window.moc"
