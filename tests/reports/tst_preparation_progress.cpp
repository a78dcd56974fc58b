/*
 * Checks how the preparation of a report moves its bar and is cancelled while its window stays
 * open. A PreparationRun marks a run for as long as it lives: during it closeOrCancel makes the
 * row callback answer false, and outside it the same call closes the window. readAside does
 * database work while the window goes on handling events, and gives back an empty optional when
 * that work is stopped. The two tests with a long statement use a timer that waits for it to start
 * and then presses keys in the middle of the call.
 */
#include "reports/PreparationProgress.h"
#include "reports/ReportRun.h"
#include "support/LongStatement.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

class PreparationProgressTest : public QObject {
    Q_OBJECT

private slots:
    // While a run lasts the close button and the frame cancel it and the window stays; afterwards they close it.
    void closingCancelsARunUnderWay_data()
    {
        QTest::addColumn<bool>("byFrame");
        QTest::newRow("close button") << false;
        QTest::newRow("window frame") << true;
    }

    void closingCancelsARunUnderWay()
    {
        QFETCH(bool, byFrame);
        QDialog window;
        // The window owns the bar as its child. progress is declared after the window and so is
        // destroyed before it.
        auto* bar = new QProgressBar(&window);
        bar->setRange(0, 100);
        PreparationProgress progress(&window, bar);
        window.show();
        {
            // The braces set the length of the run: the closeOrCancel after them finds no run and
            // closes the window.
            const PreparationRun run(progress);
            QVERIFY(run.rows()(1, 5));
            QCOMPARE(bar->value(), 25); // row 1 of 5: 1 × 10000 div (4 × 100)
            // A plain QDialog hides on close(), so if it stays visible it is because progress has
            // refused the close event.
            if (byFrame)
                window.close();
            else
                progress.closeOrCancel();
            QVERIFY(window.isVisible());
            // Cancelling interrupts nothing by itself here: it shows at the next row, where false
            // tells the reading code to stop.
            QVERIFY(!run.rows()(2, 5));
            QVERIFY(progress.cancelled());
        }
        progress.closeOrCancel();
        QVERIFY(!window.isVisible());
    }

    // While the database works on a statement the bar runs busy and the window answers: Esc stops the
    // statement itself, and the window stays.
    void escapeStopsTheStatementUnderWay()
    {
        TestApp app;
        Window window;
        auto* bar = new QProgressBar(&window);
        bar->setRange(0, 100);
        PreparationProgress progress(&window, bar);
        auto* back = new QPushButton(QStringLiteral("&Retorna"), &window);
        QObject::connect(back, &QPushButton::clicked, &progress, &PreparationProgress::closeOrCancel);
        // Esc clicks this button and the click calls closeOrCancel, the path the key press below
        // takes.
        window.setEscapeButton(back);
        QVERIFY(showActive(window));
        // Set by the work and read by the timer's slot while the statement is still running, hence
        // atomic.
        std::atomic<bool> started{false};
        // -1 means not sampled yet. The timer stores the maximum before it presses Esc, so later
        // ticks return early and the key is sent once.
        int maximumWhileBusy = -1;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, &window, [&] {
            if (!started.load() || maximumWhileBusy >= 0)
                return;
            maximumWhileBusy = bar->maximum();
            pressKeyOnFocus(Qt::Key_Escape);
        });
        watch.start();
        bool counted = false;
        // Returns only when the work has ended, yet the timer goes on ticking meanwhile; otherwise
        // Esc could not reach a statement under way.
        const std::optional<int> rows = progress.readAside<int>(
            app.connection(), [&](Connection& connection, const RowProgress&) -> std::optional<int> {
                runLongStatement(connection, started);
                counted = true;
                return 1;
            });
        QVERIFY(!rows);
        // The flag is set right after the statement, so false shows that the statement was broken
        // off, not that it finished and its result was dropped.
        QVERIFY(!counted);
        // QProgressBar runs busy when minimum and maximum are both 0; the range set at the start
        // has to be back afterwards.
        QCOMPARE(maximumWhileBusy, 0); // a busy bar
        QCOMPARE(bar->maximum(), 100);
        QVERIFY(window.isVisible());
    }

    // During a long run the keyboard is the window's: Enter presses neither "&Retorna" nor any other button and
    // the run goes on; Esc stops its statement, and the print button has the focus again for the next Enter.
    void enterWaitsAndEscapeStopsALongRun()
    {
        TestApp app;
        Window window;
        auto* bar = new QProgressBar(&window);
        PreparationProgress progress(&window, bar);
        auto* print = new QPushButton(QStringLiteral("&Imprimir"), &window);
        auto* back = new QPushButton(QStringLiteral("&Retorna"), &window);
        QObject::connect(back, &QPushButton::clicked, &progress, &PreparationProgress::closeOrCancel);
        window.setEscapeButton(back);
        std::atomic<bool> started{false};
        std::optional<int> rows;
        int runs = 0;
        QObject::connect(print, &QPushButton::clicked, &window, [&] {
            ++runs;
            runReport(
                app.dialogs, print, ReportOutput::Preview,
                [&]() -> std::optional<ReportLayout> {
                    rows = progress.readAside<int>(app.connection(), [&](Connection& connection, const RowProgress&) {
                        runLongStatement(connection, started);
                        return std::optional(1);
                    });
                    // With no layout there is nothing to preview; the outcome of the reading is
                    // kept in rows.
                    return std::nullopt;
                },
                &window);
        });
        QVERIFY(showActive(window));
        print->setFocus();
        bool acted = false;
        // This flag and the next start at their failing values, so a timer that never acts cannot
        // pass for a success.
        bool buttonFocusedDuringRun = true;
        bool goesOnAfterEnter = false;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, &window, [&] {
            if (!started.load() || acted)
                return;
            // Set before the keys are sent, so that a further tick cannot press them a second
            // time.
            acted = true;
            buttonFocusedDuringRun = qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr;
            pressEnterOnFocus();
            goesOnAfterEnter = !progress.cancelled() && window.isVisible();
            pressKeyOnFocus(Qt::Key_Escape);
        });
        watch.start();
        // The report runs inside this key press, and the timer acts within it; the checks below
        // see a finished run.
        pressEnterOnFocus();
        QVERIFY(acted);
        QVERIFY(!buttonFocusedDuringRun);
        QVERIFY(goesOnAfterEnter);
        // A second count would mean that the Enter sent during the run had pressed the print
        // button again.
        QCOMPARE(runs, 1);
        QVERIFY(!rows);
        QVERIFY(window.isVisible());
        QCOMPARE(QApplication::focusWidget(), print);
    }

    // Rows read aside move the bar as they come, and reach the window's thread.
    void rowsReadAsideReachTheWindow()
    {
        TestApp app;
        app.exec("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000001', 'PARAFUSO')");
        QDialog window;
        auto* bar = new QProgressBar(&window);
        bar->setRange(0, 100);
        PreparationProgress progress(&window, bar);
        const std::optional<QString> name = progress.readAside<QString>(
            app.connection(), [](Connection& connection, const RowProgress& rows) -> std::optional<QString> {
                // A false would mean a cancel, passed on to the caller as an empty result.
                if (!rows(1, 1))
                    return std::nullopt;
                return connection.scalar("SELECT NOME FROM PRODUTOS").toString();
            });
        QCOMPARE(name, std::optional<QString>("PARAFUSO"));
        QVERIFY(!progress.cancelled());
    }

    void aNewRunStartsUncancelled()
    {
        QDialog window;
        // The bar may be null: cancelling and counting rows work without one.
        PreparationProgress progress(&window, nullptr);
        {
            const PreparationRun run(progress);
            progress.closeOrCancel();
            QVERIFY(!run.rows()(1, 1));
        }
        // Starting a run clears the cancel left by the one before; otherwise its first row would
        // be refused and the window could prepare no second report.
        const PreparationRun again(progress);
        QVERIFY(again.rows()(1, 1)); // one row: the bar's formula fails and is left alone
        QVERIFY(!progress.cancelled());
    }
};

ZELMAR_TEST_MAIN(PreparationProgressTest)
#include "tst_preparation_progress.moc"
