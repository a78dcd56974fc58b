/*
 * Opens message, error and question boxes through QtDialogs and checks that each one's centre
 * falls on the centre of its parent window, or of the primary screen's available area when it has
 * no parent. The data rows carry the boxes as callables. Since opening a box holds the caller
 * until it closes, the measuring runs from a timer set beforehand, inside the box's own event
 * loop.
 */
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <functional>

using namespace zelmar;
using namespace zelmar::test;

namespace {
using ShowBox = std::function<void(QtDialogs&, QWidget*)>;

// Where the box stands, its centre, once it has settled its size (a box on a display lays its text out only
// after it is shown, as the longer text here makes it); the box is then closed.
QPoint centreOfTheNextBox(const ShowBox& show, QWidget* parent)
{
    QPoint centre;
    // Set before the box opens, because show comes back only once the box is closed; the timer
    // thus fires inside show, while centre is still alive.
    QTimer::singleShot(0, [&centre] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a message box the point stays at 0,0, far from the middle the test expects.
        if (!box)
            return;
        box->setText(box->text() + QStringLiteral("\n\nmais duas linhas\nde texto, uma delas mais longa que as outras"));
        QCoreApplication::processEvents();
        centre = box->frameGeometry().center();
        box->reject();
    });
    QtDialogs dialogs;
    show(dialogs, parent);
    return centre;
}
} // namespace
// Lets a data column carry a ShowBox; the macro has to stand outside every namespace.
Q_DECLARE_METATYPE(ShowBox)

class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void boxesStandInTheMiddle_data()
    {
        QTest::addColumn<ShowBox>("show");
        QTest::addColumn<bool>("withParent");
        const ShowBox message = [](QtDialogs& d, QWidget* p) { d.message(p, QStringLiteral("Usuário ou Senha -> Está Incorreta")); };
        const ShowBox error = [](QtDialogs& d, QWidget* p) { d.error(p, QStringLiteral("Falha\nna segunda linha\ne na terceira")); };
        const ShowBox question = [](QtDialogs& d, QWidget* p) { d.question(p, QStringLiteral("Excluir Usuario?"), QStringLiteral("Confirma")); };
        QTest::newRow("message on its window") << message << true;
        QTest::newRow("error on its window") << error << true;
        QTest::newRow("question on its window") << question << true;
        QTest::newRow("message on the screen") << message << false;
        QTest::newRow("question on the screen") << question << false;
    }

    void boxesStandInTheMiddle()
    {
        QFETCH(ShowBox, show);
        QFETCH(bool, withParent);
        QWidget window;
        window.setGeometry(40, 30, 700, 500);
        if (withParent)
            QVERIFY(showActive(window));
        const QPoint centre = centreOfTheNextBox(show, withParent ? &window : nullptr);
        const QPoint expected = withParent ? window.frameGeometry().center()
                                           : QGuiApplication::primaryScreen()->availableGeometry().center();
        // One pixel off both across and down still passes, as halving odd sizes rounds; 2 and 1
        // make 3 and fail.
        QVERIFY2((centre - expected).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("box at %1,%2, middle at %3,%4")
                                .arg(centre.x()).arg(centre.y()).arg(expected.x()).arg(expected.y())));
    }
};

ZELMAR_TEST_MAIN(MessageBoxesTest)
#include "tst_message_boxes.moc"
