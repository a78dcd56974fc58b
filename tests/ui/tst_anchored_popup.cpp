/*
 * Checks where an AnchoredPopup opens, that its list gets the focus, and that closing it is
 * signalled. BoxWithList places a small window at a chosen height of the screen, which decides
 * whether the list has room below its box. The window must be shown and active before the popup
 * opens, since the box's global position and the focus are read from it.
 */
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/AnchoredPopup.h"

#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// A window with a box, and a list dropping down from it.
struct BoxWithList {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    QListWidget* list = new QListWidget;
    AnchoredPopup* popup = new AnchoredPopup(list, box, &window);

    explicit BoxWithList(int boxTop)
    {
        list->addItems({QStringLiteral("ACME"), QStringLiteral("BETA")});
        const QRect screen = window.screen()->availableGeometry();
        // The box starts 10 pixels down in the window and is 24 high. With 1000 pixels available,
        // a boxTop of 1000 - 80 = 920 puts the box at 930 to 953, leaving 46 pixels below it.
        window.setGeometry(screen.left() + 40, screen.top() + boxTop, 300, 60);
        box->setGeometry(10, 10, 200, 24);
    }
};

} // namespace

class AnchoredPopupTest : public QObject {
    Q_OBJECT

private slots:
    // Under its box where the screen has room, above it where it has not; the list takes the focus.
    void opensAtItsBoxWithTheFocus_data()
    {
        QTest::addColumn<bool>("nearTheBottom");
        QTest::newRow("room below") << false;
        QTest::newRow("the screen's end below") << true;
    }
    void opensAtItsBoxWithTheFocus()
    {
        QFETCH(bool, nearTheBottom);
        const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
        BoxWithList form(nearTheBottom ? screenHeight - 80 : 40);
        QVERIFY(showActive(form.window));
        form.popup->open();
        QVERIFY(QTest::qWaitForWindowExposed(form.popup));
        const QRect box(form.box->mapToGlobal(QPoint(0, 0)), form.box->size());
        QCOMPARE(form.popup->x(), box.left());
        // QRect::bottom() is the last row inside the rectangle, so one more is the row where the
        // neighbour starts.
        if (nearTheBottom)
            QCOMPARE(form.popup->geometry().bottom() + 1, box.top());
        else
            QCOMPARE(form.popup->y(), box.bottom() + 1);
        QVERIFY(form.popup->width() >= box.width());
        // The focus may arrive only after further events, hence the retrying comparison.
        QTRY_COMPARE(QApplication::focusWidget(), form.list);
        QVERIFY(form.popup->isWindow());
    }

    void tellsWhenItCloses()
    {
        BoxWithList form(40);
        QVERIFY(showActive(form.window));
        QSignalSpy closed(form.popup, &AnchoredPopup::closed);
        form.popup->open();
        QCOMPARE(closed.count(), 0);
        form.popup->hide();
        QCOMPARE(closed.count(), 1);
    }
};

ZELMAR_TEST_MAIN(AnchoredPopupTest)
#include "tst_anchored_popup.moc"
