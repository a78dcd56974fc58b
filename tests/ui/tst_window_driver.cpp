/*
 * Tests the helpers that other window tests drive their windows with: typing into a box by name,
 * typing on whatever has the focus, clicking by name, and failing when a name does not fit. Each
 * test builds its own SmallWindow, so focus, texts and the click count start afresh.
 */
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zelmar::test;

namespace {

// A window with two named boxes and a button, laid out so that all of them are shown.
struct SmallWindow {
    // Declared first because the initializers below pass it as parent; it also deletes those
    // children when the struct goes.
    QWidget window;
    QLineEdit* first = new QLineEdit(QStringLiteral("antes"), &window);
    QLineEdit* second = new QLineEdit(&window);
    QPushButton* confirm = new QPushButton(QStringLiteral("&Confirmar"), &window);
    int clicks = 0;

    SmallWindow()
    {
        first->setObjectName(QStringLiteral("Edit1"));
        second->setObjectName(QStringLiteral("Edit2"));
        confirm->setObjectName(QStringLiteral("BitBtn1"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(confirm);
        // The lambda holds this, so the struct has to stay where it was built.
        QObject::connect(confirm, &QPushButton::clicked, [this] { ++clicks; });
    }
};

} // namespace

class WindowDriverTest : public QObject {
    Q_OBJECT

private slots:
    void typingReplacesTheTextAndLeavesTheFocusInTheBox()
    {
        SmallWindow w;
        QVERIFY(showActive(w.window));
        typeInto(w.window, "Edit1", "depois");
        QCOMPARE(boxText(w.window, "Edit1"), QString("depois"));
        QCOMPARE(QApplication::focusWidget(), w.first);
        click(w.window, "BitBtn1");
        QCOMPARE(w.clicks, 1);
    }

    // Each character goes to the widget that has the focus when it is typed.
    void keysFollowTheFocus()
    {
        SmallWindow w;
        // Moves the focus in the middle of the typing: "ab" makes two characters, so "c" and "d"
        // must land in the second box.
        QObject::connect(w.first, &QLineEdit::textEdited, [&w](const QString& text) {
            if (text.size() == 2)
                w.second->setFocus();
        });
        QVERIFY(showActive(w.window));
        w.first->clear();
        w.first->setFocus();
        typeOnFocus("abcd");
        QCOMPARE(w.first->text(), QString("ab"));
        QCOMPARE(w.second->text(), QString("cd"));
        pressKeyOnFocus(Qt::Key_Home);
        pressKeyOnFocus(Qt::Key_Delete);
        QCOMPARE(w.second->text(), QString("d"));
    }

    void aMissingControlFailsTheTest()
    {
        SmallWindow w;
        // Covers the next check that runs, which is the one inside box(); the helper must fail
        // there for the test to pass.
        QEXPECT_FAIL("", "the window has no box of that name", Continue);
        QLineEdit* missing = box(w.window, "Edit9");
        QVERIFY(!missing);
        QEXPECT_FAIL("", "a box is no button", Continue);
        click(w.window, "Edit1");
        QCOMPARE(w.clicks, 0);
    }
};

ZELMAR_TEST_MAIN(WindowDriverTest)
#include "tst_window_driver.moc"
