#include "app/Unit1.h"
#include "ShellFixtures.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

const QString kNotStartable = QStringLiteral("Não foi possível iniciar a calculadora: /nao/existe/calc");

// A logged-in main window, shown, whose F2 names a calculator that cannot start.
std::unique_ptr<TForm1> mainWindow(TestApp& app)
{
    setInstallationSetting(app, "tools/calculator", "/nao/existe/calc");
    answerLogin(app, "TESSINA", "5273");
    auto form = std::make_unique<TForm1>(app.context, QLocale(QLocale::Portuguese, QLocale::Brazil));
    app.dialogs.clear();
    form->show();
    return form;
}

// The operator back in the main window (a calendar took the focus while it was open), on the focus target.
bool focusOn(TForm1& form, QWidget* target)
{
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowActive(&form))
        return false;
    target->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == target;
}

// What the hook leaves behind each time a key reaches it: a calendar shown, or the calculator's message.
int hookRuns(TestApp& app, int key)
{
    return key == Qt::Key_F3 ? windowsShown(app, "TFormCalender") : int(app.dialogs.messages().count(kNotStartable));
}

// Where the focus stands: on the main window itself, or on a picture button whose parents the key reaches too.
QWidget* focusTarget(TForm1& form, const QString& target)
{
    if (target == "window")
        return &form;
    return form.findChild<QToolButton*>("AdvGlowButton1");
}

// Counts the key-downs of one key that reach a widget after the application-wide hook saw them.
class KeyCounter : public QObject {
public:
    explicit KeyCounter(int key) : key_(key) {}
    int seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_)
            ++seen;
        return false;
    }

private:
    int key_;
};

void addKeysAndTargets()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("target");
    QTest::newRow("F3 on the window") << int(Qt::Key_F3) << "window";
    QTest::newRow("F3 from a picture button up to the window") << int(Qt::Key_F3) << "button";
    QTest::newRow("F2 on the window") << int(Qt::Key_F2) << "window";
    QTest::newRow("F2 from a picture button up to the window") << int(Qt::Key_F2) << "button";
}

} // namespace

class KeyHookTest : public QObject {
    Q_OBJECT

private slots:
    void everyPressReachesTheHookOnce_data() { addKeysAndTargets(); }

    void everyPressReachesTheHookOnce()
    {
        QFETCH(int, key);
        QFETCH(QString, target);
        TestApp app;
        const std::unique_ptr<TForm1> form = mainWindow(app);
        KeyCounter atTheWindow(key);
        form->installEventFilter(&atTheWindow);
        for (int press = 1; press <= 3; ++press) {
            QVERIFY(focusOn(*form, focusTarget(*form, target)));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            QCOMPARE(hookRuns(app, key), press);
            // Never consumed: the same key-down went on through every parent to the window.
            QCOMPARE(atTheWindow.seen, press);
        }
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    void autoRepeatIsIgnored_data() { addKeysAndTargets(); }

    void autoRepeatIsIgnored()
    {
        QFETCH(int, key);
        QFETCH(QString, target);
        TestApp app;
        const std::unique_ptr<TForm1> form = mainWindow(app);
        QVERIFY(focusOn(*form, focusTarget(*form, target)));
        QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        for (int repeat = 0; repeat < 2; ++repeat)
            QApplication::sendEvent(QApplication::focusWidget(), &held);
        QCOMPARE(hookRuns(app, key), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(hookRuns(app, key), 1);
    }
};

ZELMAR_TEST_MAIN(KeyHookTest)
#include "tst_key_hook.moc"
