/*
 * Works through the shell's windows as a user without a mouse would: Enter moves from box to box,
 * and on a button it presses it. The focus is checked by widget name along the way, so a broken
 * tab order fails at the step where it goes wrong. The final result is then read from the session,
 * the database or the address file. The last test takes its windows from a table of maker
 * functions and checks that Escape acts through the cancel button.
 */
#include "app/UnitAbout.h"
#include "app/UnitAcessos.h"
#include "app/UnitAjuAcesso.h"
#include "app/UnitAjuda.h"
#include "app/UnitCalender.h"
#include "app/UnitManSen.h"
#include "app/UnitProtecao.h"
#include "app/UnitSetupRede.h"
#include "core/PasswordHash.h"
#include "core/ServerAddress.h"
#include "registers/UnitAjuFoto.h"
#include "registers/UnitCaptura.h"
#include "reports/engine/ReportRenderer.h"
#include "reports/preview/ReportPreview.h"
#include "reports/UnitLogs.h"
#include "ShellFixtures.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {
using MakeWindow = std::function<std::unique_ptr<QDialog>(TestApp&)>;

// Makes a maker for any window whose constructor needs nothing but the application context.
template <class Form>
MakeWindow withContext()
{
    return [](TestApp& app) { return std::make_unique<Form>(app.context); };
}

} // namespace
// Lets a maker function travel through QVariant, which addColumn and QFETCH need. The macro has to
// stand at global scope.
Q_DECLARE_METATYPE(MakeWindow)

// The shell's windows worked with the keyboard alone: every key goes to the widget that has the focus.
class ShellJourneysTest : public QObject {
    Q_OBJECT

private slots:
    void loginWithEnterAlone()
    {
        TestApp app;
        TFormProtecao login(app.context);
        QVERIFY(showActive(login));
        QCOMPARE(focusedName(), QString("ComboBox1")); // on the first operator, TESSINA
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit1"));
        typeOnFocus("5273");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BitBtn1"));
        // The third Enter finds the focus on the button and so presses it; the first two only
        // moved on.
        pressEnterOnFocus();
        QVERIFY(!login.isVisible());
        // A closed window alone would not tell a login from leaving the system.
        QCOMPARE(login.result(), int(QDialog::Accepted));
        QCOMPARE(app.context.session.operatorName, QString("TESSINA"));
    }

    void authorisationWithEnterAlone()
    {
        TestApp app;
        TFormAcessos authorisation(app.context);
        QVERIFY(showActive(authorisation));
        QCOMPARE(focusedName(), QString("Edit1"));
        typeOnFocus("tessina");
        pressEnterOnFocus();
        typeOnFocus("5273");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BitBtn1"));
        pressEnterOnFocus();
        QVERIFY(!authorisation.isVisible());
        QCOMPARE(app.context.session.authorisedMaster, QString("S"));
        QCOMPARE(app.context.session.authorisedRights, 127);
    }

    void newOperatorWithTheKeyboard()
    {
        TestApp app;
        TFormManSen window(app.context);
        QVERIFY(showActive(window));
        // The single mouse click in this journey; from here on the keys do the work.
        click(window, "BitBtn3"); // "&Novo"
        QCOMPARE(focusedName(), QString("DBEdit1"));
        typeOnFocus("maria");
        pressEnterOnFocus();
        typeOnFocus("ab12");
        pressEnterOnFocus();
        typeOnFocus("n");
        pressEnterOnFocus();
        // Through the rights: Space ticks the second and the fifth.
        for (int box = 1; box <= 7; ++box) {
            // Checked on every round, so the seven boxes must follow one another in order, and
            // Enter on the seventh must lead to the confirm button.
            QCOMPARE(focusedName(), QString("CheckBox%1").arg(box));
            // Space toggles the box that has the focus, so it has to come before the Enter that
            // leaves it.
            if (box == 2 || box == 5)
                pressKeyOnFocus(Qt::Key_Space);
            pressEnterOnFocus();
        }
        QCOMPARE(focusedName(), QString("BitBtn4"));
        pressEnterOnFocus(); // "&Confirmar" acts
        QCOMPARE(app.dialogs.messages(), QStringList());
        // Box 2 gives 2 and box 5 gives 16, together 18.
        QCOMPARE(app.scalar("SELECT CODVEND FROM TESSINA WHERE NOME = 'MARIA'").toInt(), 2 + 16);
        QCOMPARE(app.scalar("SELECT MASTER FROM TESSINA WHERE NOME = 'MARIA'").toString(), QString("N"));
        QVERIFY(verifyPassword(app.scalar("SELECT SENHA FROM TESSINA WHERE NOME = 'MARIA'").toString(), "ab12"));
    }

    void networkSetUpWithEnterAlone()
    {
        TestApp app;
        TFormSetupRede window(app.settings, app.dialogs);
        QVERIFY(showActive(window));
        QCOMPARE(focusedName(), QString("Edit1"));
        // Selects the address already in the box, so that the typing replaces it instead of being
        // added to it.
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus("10.0.0.7");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BitBtn1"));
        pressEnterOnFocus(); // "&C-Confirmar" acts
        QVERIFY(!window.isVisible());
        // Reads the file back from disk, which shows that the address was saved and not just
        // accepted on screen.
        QCOMPARE(readServerAddressFile(app.settings.filePath("SetupRede.Ini")), QString("10.0.0.7"));
        QCOMPARE(app.dialogs.messages().size(), 1);
    }

    void escapePressesTheCancelButton_data()
    {
        // The column holds functions and not windows, because a window can be made only once its
        // row has a TestApp.
        QTest::addColumn<MakeWindow>("makeWindow");
        QTest::addColumn<QString>("cancel");
        // The lambda is wrapped in MakeWindow because the stream operator takes the type from its
        // argument, and a bare lambda would not match the column.
        QTest::newRow("calendar") << MakeWindow([](TestApp&) { return std::make_unique<TFormCalender>(); }) << "BitBtn1";
        QTest::newRow("about") << MakeWindow([](TestApp& app) { return std::make_unique<TAboutBox>(app.settings); })
                               << "OKButton";
        QTest::newRow("authorisation") << withContext<TFormAcessos>() << "BitBtn2";
        QTest::newRow("first-access help") << withContext<TFormAjuAcesso>() << "BitBtn1";
        QTest::newRow("help") << withContext<TFormAjuda>() << "BitBtn1";
        QTest::newRow("network set-up")
            << MakeWindow([](TestApp& app) { return std::make_unique<TFormSetupRede>(app.settings, app.dialogs); })
            << "BitBtn2";
        QTest::newRow("photo") << withContext<TFormAjuFoto>() << "BitBtn1";
        QTest::newRow("photo capture") << MakeWindow([](TestApp& app) {
            return std::make_unique<TFormCaptura>(app.context, QStringLiteral("000001"));
        }) << "BitBtn2";
        QTest::newRow("log report") << withContext<TFormLogs>() << "BitBtn1";
        QTest::newRow("preview") << MakeWindow([](TestApp& app) {
            // A layout with nothing but a title, and an empty list of export formats, is enough to
            // open the preview.
            reports::ReportLayout layout;
            layout.title = QStringLiteral("Relatório");
            return std::make_unique<reports::ReportPreview>(app.dialogs, reports::renderReport(layout),
                                                            std::vector<reports::ExportFormat>{});
        }) << "closeButton";
    }

    void escapePressesTheCancelButton()
    {
        QFETCH(MakeWindow, makeWindow);
        QFETCH(QString, cancel);
        TestApp app;
        const std::unique_ptr<QDialog> window = makeWindow(app);
        // QDialog closes on Escape by itself, so a hidden window proves little. The spy, attached
        // before the key is sent, shows that the cancel button was really clicked and that
        // whatever hangs on it ran.
        QSignalSpy pressed(button(*window, cancel), &QAbstractButton::clicked);
        QVERIFY(showActive(*window));
        pressKeyOnFocus(Qt::Key_Escape);
        // Exactly once: 0 would mean that the window closed past the button, 2 that the key was
        // handled twice.
        QCOMPARE(pressed.count(), 1);
        QVERIFY(!window->isVisible());
    }
};

ZELMAR_TEST_MAIN(ShellJourneysTest)
#include "tst_shell_journeys.moc"
