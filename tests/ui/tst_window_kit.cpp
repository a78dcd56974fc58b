/*
 * Tests the parts windows are built from: boxes and buttons made from tables, the Enter key's
 * path, window size and position, headings, and the way a box takes the focus. The box tests share
 * the rows of clientBoxes() and bind them to a CLIENTES dataset on a fresh TestApp, except the
 * Enter test, which needs no dataset. Tests that type or press keys first show and activate their
 * window, because the keys are sent to the widget that has the focus.
 */
#include "data/Dataset.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/BoxTable.h"
#include "ui/DateEdit.h"
#include "ui/InputRules.h"
#include "ui/Window.h"
#include "ui/WindowParts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace zelmar;
using namespace zelmar::test;

class WindowKitTest : public QObject {
    Q_OBJECT

private:
    // Four rows that differ on purpose, and the tests refer to them by index: 0 has a capitals
    // rule and a tooltip, 1 only a column, 2 a length limit of 5, and 3 no column at all. Changing
    // the order or adding a row breaks the expected values below.
    static QList<BoxRow> clientBoxes()
    {
        return {
            {"EditNome", "Nome", "NOME", {.upperCase = true}, false, "Nome do cliente"},
            {"EditEndereco", "Endereço", "ENDERECO"},
            {"EditCidade", "Cidade", "CIDADE", {}, false, {}, {}, FieldBinding::PatternUse::Display, 5},
            {"EditLivre", "Livre"},
        };
    }

    // QApplication::focusWidget() is null while no window is active, so the tests wait here before
    // they use it. A QVERIFY that fails in this helper marks the test as failed but returns only
    // to the caller, which goes on.
    static void showActive(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

private slots:
    void boxesComeFromTheTable()
    {
        TestApp app;
        app.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME, ENDERECO) VALUES (1, 7, 'ANA', 'RUA B')");
        QDialog window;
        auto* clients = new Dataset(app.connection(), "CLIENTES", &window);
        BoxTable boxes(&window, clients, clientBoxes()); // made before the dataset opens
        clients->open();
        auto* form = new QFormLayout(&window);
        boxes.addRowsTo(form);

        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes.at(0)->objectName(), QString("EditNome"));
        QCOMPARE(boxes.labelAt(1)->text(), QString("Endereço"));
        QCOMPARE(boxes.labelAt(1)->buddy(), boxes.at(1));
        QCOMPARE(form->labelForField(boxes.at(2)), boxes.labelAt(2));
        QCOMPARE(boxes.at(0)->toolTip(), QString("Nome do cliente"));
        QCOMPARE(boxes.at(0)->text(), QString("ANA"));
        QCOMPARE(boxes.at(1)->text(), QString("RUA B"));
        // The row without a column stays empty although the dataset is open on a record.
        QVERIFY(boxes.at(3)->text().isEmpty());
    }

    void boxesTakeWhatTheColumnHolds_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("NOME, 40 wide") << 0 << 40;
        QTest::newRow("ENDERECO, 50 wide") << 1 << 50;
        // The row's own limit of 5 is the one expected, not the width of CIDADE.
        QTest::newRow("narrower than its column") << 2 << 5;
        // An unbound box keeps Qt's default, read from a fresh QLineEdit rather than written as a
        // number.
        QTest::newRow("unbound") << 3 << QLineEdit().maxLength();
    }

    void boxesTakeWhatTheColumnHolds()
    {
        QFETCH(int, box);
        QFETCH(int, maxLength);
        TestApp app;
        QDialog window;
        auto* clients = new Dataset(app.connection(), "CLIENTES", &window);
        BoxTable boxes(&window, clients, clientBoxes());
        // The dataset is never opened here: the limits must be in place once the table is built,
        // before any row is read.
        QCOMPARE(boxes.at(box)->maxLength(), maxLength);
    }

    void typingFollowsTheRulesAndReachesTheRow()
    {
        TestApp app;
        app.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (1, 7, 'ANA')");
        QDialog window;
        auto* clients = new Dataset(app.connection(), "CLIENTES", &window);
        BoxTable boxes(&window, clients, clientBoxes());
        clients->open();
        boxes.addRowsTo(new QFormLayout(&window));
        showActive(window);
        boxes.first()->setFocus();
        // With "ANA" selected, the typed "maria" replaces it instead of being added to it; the
        // capitals rule of row 0 then makes it "MARIA".
        boxes.first()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "maria");
        // The typed text must already have reached the dataset when post() writes the row, for no
        // focus change comes before it.
        clients->post();
        QCOMPARE(app.scalar("SELECT NOME FROM CLIENTES WHERE ID = 1").toString(), QString("MARIA"));
    }

    void enterMovesInTableOrderUnlessTheWindowTakesOver()
    {
        QDialog window;
        QList<BoxRow> entries = clientBoxes();
        // Stops the table from moving on from box 1 by itself, which leaves that step to the chain
        // below.
        entries[1].enterMovesOn = false;
        BoxTable boxes(&window, nullptr, entries);
        auto* elsewhere = new QLineEdit(&window);
        // The chain leads from box 1 to the extra box and on to box 2. The steps from 0 to 1 and
        // from 2 to 3 still come from the table, so the whole path is 0, 1, elsewhere, 2, 3.
        chainEnter({boxes.at(1), elsewhere, boxes.at(2)});
        auto* form = new QFormLayout(&window);
        boxes.addRowsTo(form);
        form->addRow("Outro", elsewhere);
        showActive(window);
        boxes.first()->setFocus();
        const QList<QWidget*> expected{boxes.at(1), elsewhere, boxes.at(2), boxes.at(3)};
        // Each press goes to the box the one before it reached, so a wrong step fails at the point
        // where the path parts.
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void buttonsComeFromTheirSpec()
    {
        Window window;
        int clicks = 0;
        int defaultClicks = 0;
        // The second spec leaves out text, action and tooltip, and its false is what takes the
        // button out of the focus order. The third asks to be the window's default for Enter.
        const QList<QPushButton*> buttons =
            makeButtons(&window,
                        {{"BitBtnConfirma", "&Confirma", [&clicks] { ++clicks; }, "Grava o registro"},
                         {"BitBtnPrimeiro", {}, {}, {}, QIcon(), false},
                         {"BitBtnRetornar",
                          "Retornar",
                          [&defaultClicks] { ++defaultClicks; },
                          {},
                          QIcon(),
                          true,
                          ButtonEnter::Default}});
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(buttons[0]->objectName(), QString("BitBtnConfirma"));
        QCOMPARE(buttons[0]->text(), QString("&Confirma"));
        QCOMPARE(buttons[0]->toolTip(), QString("Grava o registro"));
        QCOMPARE(buttons[1]->focusPolicy(), Qt::NoFocus);
        // Enter belongs to the window, never to a default of Qt's own making.
        for (QPushButton* button : buttons)
            QVERIFY(!button->autoDefault());
        QVERIFY(buttons[2]->isDefault());
        QVERIFY(!buttons[0]->isDefault());

        auto* box = new QLineEdit(&window);
        auto* layout = new QFormLayout(&window);
        layout->addRow(box);
        for (QPushButton* button : buttons)
            layout->addRow(button);
        showActive(window);
        buttons[0]->setFocus();
        // Enter on a focused button must click that button alone, although the window has a
        // default.
        pressEnterOnFocus();
        QCOMPARE(clicks, 1);
        QCOMPARE(defaultClicks, 0);
        box->setFocus();
        // From a box, Enter goes to the default button; the first counter staying at 1 shows that
        // no other button was clicked as well.
        pressEnterOnFocus();
        QCOMPARE(defaultClicks, 1);
        QCOMPARE(clicks, 1);
    }

    void windowsAreWideEnoughForTheirCaption()
    {
        Window window;
        window.setWindowTitle(":: Relatorio de Log do Sistema com um titulo bem comprido");
        auto* layout = new QVBoxLayout(&window);
        // Makes the layout hold the window at its size hint, so the extra width has to survive a
        // layout that fixes the size.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(makeButton(&window, {"BitBtn1", "Ok"}));
        // The caption is measured in bold, which gives the test the width that the window has to
        // exceed.
        QFont bold = window.font();
        bold.setBold(true);
        const int caption = QFontMetrics(bold).horizontalAdvance(window.windowTitle());
        // Makes sure the content alone is narrower than the caption; otherwise the last check
        // would pass without any widening.
        QVERIFY(window.sizeHint().width() < caption);
        showActive(window);
        QVERIFY2(window.width() > caption, qPrintable(QString::number(window.width())));
    }

    // A window larger than the one it opens over is centred on it, but never leaves the screen: without a window
    // manager to move it, its caption and first boxes would be out of reach.
    void windowsOverASmallerOneStayOnTheScreen()
    {
        QWidget small;
        // Centring 600 by 400 over this 200 by 150 window in the corner would put the top left at
        // about -200,-125, well off the screen.
        small.setGeometry(0, 0, 200, 150);
        showActive(small);
        Window large(&small);
        large.setFixedSize(600, 400);
        showActive(large);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The frame's corner is tested, not the client area's, because the caption is part of the
        // frame.
        QVERIFY2(
            screen.contains(large.frameGeometry().topLeft()),
            qPrintable(QStringLiteral("at %1,%2").arg(large.frameGeometry().left()).arg(large.frameGeometry().top())));
    }

    void headingsAreBold()
    {
        QWidget window;
        QLabel* heading = makeHeading(&window, "Dados do produto", "LabelTitulo");
        QCOMPARE(heading->objectName(), QString("LabelTitulo"));
        QCOMPARE(heading->text(), QString("Dados do produto"));
        QVERIFY(heading->font().bold());
        // A plain label is the counterpart: bold must come from makeHeading, not from the window's
        // font.
        QVERIFY(!makeLabel(&window, "Codigo")->font().bold());
    }

    // However the focus arrives, typing replaces what a box shows: the text selected, a date box's cursor at
    // the start, a box given the focus back by its own leave handler (a value refused) left selected.
    void givenFocusIsTypedOver_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain box") << "plain"
                                   << "7"
                                   << "7";
        QTest::newRow("box that has the focus already") << "focused"
                                                        << "7"
                                                        << "7";
        // The four digits overwrite the first two pairs and pass over the slash, while the year 24
        // stays from the date set in the test.
        QTest::newRow("date box") << "date"
                                  << "0502"
                                  << "05/02/24";
        QTest::newRow("editable list") << "combo"
                                       << "7"
                                       << "7";
        QTest::newRow("given back by its leave handler") << "refused"
                                                         << "7"
                                                         << "7";
    }

    void givenFocusIsTypedOver()
    {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        Window window;
        auto* other = new QLineEdit(&window);
        other->setObjectName("Other");
        auto* plain = new QLineEdit(QStringLiteral("123"), &window);
        auto* date = new DateEdit(&window);
        date->setDate(QDate(2024, 1, 2));
        auto* combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("123"));
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* widget : QList<QWidget*>{other, plain, date, combo})
            layout->addWidget(widget);
        showActive(window);
        // The editable list is typed into through its inner line edit, so its text is read there.
        QLineEdit* target = how == "date" ? date : how == "combo" ? combo->lineEdit() : plain;
        if (how == "focused") {
            plain->setFocus();
            // Puts the cursor after "123" with nothing selected. If giveFocus did nothing for a
            // box that already has the focus, typing would give "1237".
            plain->setCursorPosition(3);
        }
        if (how == "refused") {
            // Leaving the box refuses what it holds and gives the focus back.
            onFocusOut(plain, [plain] { giveFocus(plain); });
            giveFocus(plain);
            // Drops the selection made by the first giveFocus, so the one that typing replaces can
            // only come from the leave handler.
            plain->setCursorPosition(3);
            other->setFocus(Qt::TabFocusReason);
            // No events are processed in between, so the handler must have taken the focus back
            // before setFocus returns.
            QCOMPARE(QApplication::focusWidget(), plain);
        } else {
            // The list itself gets the call, not its line edit, as a window would do it.
            giveFocus(how == "combo" ? static_cast<QWidget*>(combo) : target);
        }
        typeOnFocus(typed);
        QCOMPARE(target->text(), shown);
    }
};

ZELMAR_TEST_MAIN(WindowKitTest)
#include "tst_window_kit.moc"
