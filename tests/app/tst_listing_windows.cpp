/*
 * Works the report windows from their first focused box to the report preview, against a small
 * seeded shop. Windows are fetched by name through mainCommand, and keys go to whatever holds the
 * focus, so the step lists also check the order in which Enter moves. A callback registered before
 * the run receives the preview and copies its texts while it is open; the checks follow once the
 * keystroke or click has returned. Other tests cover Esc before and during a run, dates that
 * cannot be used, and the stock figures the validity report writes back.
 */
#include "app/MainCommands.h"
#include "reports/preview/ReportPreview.h"
#include "support/ListingFixtures.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/DateEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// A shop every report has something to say about.
void seedShop(TestApp& app)
{
    // The codes tie the rows together: product 000001 belongs to group 000001 and is linked to
    // supplier 4, and both ledger rows name that product and cost centre 7. Changing one code here
    // empties some of the reports below.
    addGroup(app, 1, "FERRAGENS");
    addCostCentre(app, 1, 7, "OFICINA");
    addPartner(app, "CLIENTES", 1, 5, "JOSE");
    addPartner(app, "FORNECEDOR", 1, 4, "ATACADO");
    // A stock of 1 under a minimum of 2 puts the product on the minimum-stock list, and a validity
    // of yesterday puts it on the validity list run up to today. ESTOQUE starts at 0 although the
    // ledger comes to 6, so a printed "6,0" cannot have been read from the column as seeded.
    addProduct(app, {"000001", "PARAFUSO", "000001", 2.5, 4, 3},
               {{"ESTGERAL", 1.0}, {"MINIMO", 2.0}, {"VALIDADE", QDate::currentDate().addDays(-1)}, {"ESTOQUE", 0.0}});
    linkSupplier(app, 1, 4, "000001");
    // Ten in and four out leave a balance of 6. Both dates lie inside the period 010326 to 310326
    // that the tests type.
    addLedgerRow(app, {"000001", QDate(2026, 3, 2), 10.0, none(), 5, 7});
    addLedgerRow(app, {"000001", QDate(2026, 3, 3), none(), 4.0, 5, 7});
}

// The caller owns the window and has to show it. Tests declare it after their TestApp, so it is
// destroyed before the context it was given.
std::unique_ptr<QDialog> openWindow(TestApp& app, const QString& name) { return mainCommand(name).window(app.context, nullptr); }

// What the operator's Enter keys met, and the preview they led to.
struct Journey {
    // Filled only from the preview callback, so it stays empty when no preview opened.
    QStringList pages;
    // Starts as false so that a run without a preview fails the check as well.
    bool disabledWhilePreviewing = false;
};

} // namespace

// Each movement and list report as an operator works it: the keys go where the focus is, Enter from box to
// box and on "&Imprimir" previews the report from the database.
class ListingWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void enterAloneLeadsToThePreview_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("steps"); // the focused control on each Enter, "=" what is typed there first
        QTest::addColumn<QString>("printed");   // a text of the preview's first page
        // Whether the window goes away once its preview has been left; the cost centre and client
        // windows stay open for another run.
        QTest::addColumn<bool>("closes");
        // Dates are typed as day, month and two-digit year without separators: 010326 is 1 March
        // 2026. An entry without "=" takes Enter on the value already there.
        const QStringList period{"MaskEdit1=010326", "MaskEdit2=310326", "ComboBox1", "BitBtn2"};
        QTest::newRow("cost centre") << "TFormBalCen" << "Relatorio por Centro de Custo (Saida)" << period << "10,00" << false;
        QTest::newRow("client") << "TFormBalCli" << "Balancete por Cliente (Saida)" << period << "MOVIMENTO" << false;
        QTest::newRow("supplier") << "TFormEstFor" << ".: Relatório de Entrada/Saida Fornecedor :." << period
                                  << "FORNECEDOR 00004 - ATACADO" << true;
        QTest::newRow("general list") << "TFormListGeral" << "Listagem Geral dos Produtos" << QStringList{"ComboBox1", "BitBtn2"}
                                      << "FERRAGENS" << true;
        QTest::newRow("sale table") << "TFormVenda" << "Tabela de Venda" << QStringList{"ComboBox1", "BitBtn2"} << "4,00" << true;
        QTest::newRow("minimum stock") << "TFormEstMin" << "Listagem de Estoque Minimo" << QStringList{"BitBtn2"} << "PARAFUSO" << true;
        QTest::newRow("count sheet") << "TFormContar" << "Listagem para Contar Estoque" << QStringList{"ComboBox1", "BitBtn2"}
                                     << "6,0" << true;
        // The date box is left at its default, today, which is late enough to include the product
        // whose validity ended yesterday.
        QTest::newRow("validity") << "TFormDatValid" << "Relatório de Produto por data de validade"
                                  << QStringList{"MaskEdit1", "BitBtn2"} << "6,0" << true;
        QTest::newRow("clients") << "TFormRelCli" << "Relação de Clientes" << QStringList{"BitBtn2"} << "JOSE" << true;
        QTest::newRow("suppliers") << "TFormRelFor" << "Relacao de Fornecedor" << QStringList{"BitBtn2"} << "ATACADO" << true;
    }

    void enterAloneLeadsToThePreview()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QStringList, steps);
        QFETCH(QString, printed);
        QFETCH(bool, closes);
        TestApp app;
        seedShop(app);
        auto form = openWindow(app, window);
        QCOMPARE(form->windowTitle(), caption);
        // The meta-object gives the class name with its namespace, hence the prefix.
        QCOMPARE(form->metaObject()->className(), ("zelmar::" + window).toLatin1());
        QVERIFY(showActive(*form));
        QAbstractButton* print = button(*form, "BitBtn2");
        QCOMPARE(print->text(), QString("&Imprimir"));
        Journey journey;
        // Reads the button while the preview is still open, the only time its disabled state can
        // be seen from here. The cast to a reference throws if a window of another kind comes up.
        app.dialogs.onWindow([&](QDialog& preview) {
            const ReportDocument& document = dynamic_cast<ReportPreview&>(preview).document();
            journey.pages = documentTexts(document);
            journey.disabledWhilePreviewing = !print->isEnabled();
        });
        // "MaskEdit1=010326" splits into the name expected to have the focus, MaskEdit1, and the
        // keys to type, 010326. Checking the name first stops the test at the first box where the
        // focus went astray, before keys land in the wrong one.
        for (const QString& step : steps) {
            QCOMPARE(focusedName(), step.section('=', 0, 0));
            if (step.contains('=')) {
                // Home puts the cursor at the start of the box, so the digits fill it from the
                // first position whatever it held.
                pressKeyOnFocus(Qt::Key_Home);
                typeOnFocus(step.section('=', 1));
            }
            // On the last step this presses "&Imprimir", and the preview has come and gone by the
            // time the call returns.
            pressEnterOnFocus();
        }
        QVERIFY(app.dialogs.errors().isEmpty());
        // Searches the list, so one text of the preview must equal the expected one in full; a
        // longer text that merely contains it does not count.
        QVERIFY2(journey.pages.contains(printed), qPrintable(journey.pages.join('|')));
        QVERIFY(journey.disabledWhilePreviewing);
        QCOMPARE(form->isVisible(), !closes);
        QVERIFY(print->isEnabled());
        if (!closes) // ready to run again with Enter once the window is active again
            QCOMPARE(form->focusWidget(), print);
    }

    void escapePressesTheReturnButton_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : {"TFormBalCen", "TFormBalCli", "TFormEstFor", "TFormListGeral", "TFormVenda", "TFormEstMin",
                                 "TFormContar", "TFormDatValid", "TFormRelCli", "TFormRelFor"})
            QTest::newRow(name) << QString(name);
    }

    // The shop is left unseeded: Esc has to close the window without a message, an error or a
    // preview, whatever there is to report.
    void escapePressesTheReturnButton()
    {
        QFETCH(QString, window);
        TestApp app;
        auto form = openWindow(app, window);
        QVERIFY(showActive(*form));
        pressKeyOnFocus(Qt::Key_Escape);
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QVERIFY(app.dialogs.shown.empty());
    }

    // The reports whose preparation reads aside: Esc while it is under way cancels the run, the window stays
    // open with the focus on its button, and Enter there runs the report again to its preview.
    void escapeCancelsThePreparation_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("steps"); // the focused control on each Enter up to the run, "=" what is typed
        QTest::addColumn<QString>("printed");
        // Applies to the second run, the one that reaches its preview; the cancelled run leaves
        // the window open in every row.
        QTest::addColumn<bool>("closes");
        QTest::newRow("movement card") << "TFormFicMov2"
                                       << QStringList{"Edit1=000001", "MaskEdit1=010326", "MaskEdit2=310326", "BitBtn2"}
                                       << "PRODUTO  : PARAFUSO" << false;
        QTest::newRow("log") << "TFormLogs" << QStringList{"BitBtn2"} << "Relatório de Controle de Acesso do Sistema" << false;
        QTest::newRow("general list") << "TFormListGeral" << QStringList{"ComboBox1", "BitBtn2"} << "FERRAGENS" << true;
        QTest::newRow("sale table") << "TFormVenda" << QStringList{"ComboBox1", "BitBtn2"} << "4,00" << true;
        QTest::newRow("minimum stock") << "TFormEstMin" << QStringList{"BitBtn2"} << "PARAFUSO" << true;
        QTest::newRow("count sheet") << "TFormContar" << QStringList{"ComboBox1", "BitBtn2"} << "6,0" << true;
        QTest::newRow("validity") << "TFormDatValid" << QStringList{"MaskEdit1", "BitBtn2"} << "6,0" << true;
        QTest::newRow("clients") << "TFormRelCli" << QStringList{"BitBtn2"} << "JOSE" << true;
        QTest::newRow("suppliers") << "TFormRelFor" << QStringList{"BitBtn2"} << "ATACADO" << true;
    }

    void escapeCancelsThePreparation()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, steps);
        QFETCH(QString, printed);
        QFETCH(bool, closes);
        TestApp app;
        seedShop(app);
        auto form = openWindow(app, window);
        QVERIFY(showActive(*form));
        QAbstractButton* print = button(*form, "BitBtn2");
        QStringList pages;
        // Registered once for two runs. The cancelled run must leave it unused, which the empty
        // pages show, and the second run then fills them.
        app.dialogs.onWindow([&](QDialog& preview) {
            pages = documentTexts(dynamic_cast<ReportPreview&>(preview).document());
        });
        // The window answers only while its rows are read aside, the one moment of a run that it waits with
        // its button off; this watch comes round before the read's own check for its end.
        bool escapePressed = false;
        QTimer watch;
        // Keeps the 10 ms interval to the millisecond, so that a short read is less likely to slip
        // by between two ticks.
        watch.setTimerType(Qt::PreciseTimer);
        watch.setInterval(10);
        // Tied to the form as context object, because the handler uses the form's button.
        QObject::connect(&watch, &QTimer::timeout, form.get(), [&] {
            // Outside a run Esc would press the return button and close the window, so ticks do
            // nothing until the button is off, and nothing again after the one press.
            if (escapePressed || print->isEnabled())
                return;
            // Set before the key goes out, so a tick that arrives while the key is being handled
            // cannot send a second Esc.
            escapePressed = true;
            pressKeyOnFocus(Qt::Key_Escape);
        });
        watch.start();
        for (const QString& step : steps) {
            QCOMPARE(focusedName(), step.section('=', 0, 0));
            if (step.contains('=')) {
                pressKeyOnFocus(Qt::Key_Home);
                typeOnFocus(step.section('=', 1));
            }
            pressEnterOnFocus();
        }
        // The second run turns the button off as well and has to go through undisturbed.
        watch.stop();
        // Fails here if the read ended before a tick came round, since then nothing was cancelled
        // and the checks below would mean nothing.
        QVERIFY(escapePressed);
        QVERIFY(pages.isEmpty());
        QVERIFY(form->isVisible());
        QVERIFY(app.dialogs.errors().isEmpty());
        QCOMPARE(focusedName(), QString("BitBtn2"));
        pressEnterOnFocus();
        // Joined first, so here the expected text may be just a part of a longer one, unlike in
        // enterAloneLeadsToThePreview.
        QVERIFY2(pages.join('|').contains(printed), qPrintable(pages.join('|')));
        QCOMPARE(form->isVisible(), !closes);
    }

    void invalidDatesDoNothing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // February 2026 has 28 days, so 310226 names no date. Each row spoils one box and leaves
        // the other valid, so neither date can be skipped by the window's check.
        QTest::newRow("cost centre, first date") << "TFormBalCen" << "310226" << "310326";
        QTest::newRow("client, second date blank") << "TFormBalCli" << "010326" << "";
        QTest::newRow("supplier, month 13") << "TFormEstFor" << "010326" << "011326";
    }

    void invalidDatesDoNothing()
    {
        QFETCH(QString, window);
        QFETCH(QString, first);
        QFETCH(QString, second);
        TestApp app;
        seedShop(app);
        auto form = openWindow(app, window);
        form->show();
        typeInto(box<DateEdit>(*form, "MaskEdit1"), first);
        typeInto(box<DateEdit>(*form, "MaskEdit2"), second);
        click(*form, "BitBtn2");
        // An unusable date is passed over in silence: no message and no preview, and the button
        // stays enabled for another try once the date is corrected.
        QVERIFY(app.dialogs.shown.empty());
        QVERIFY(form->isVisible());
        QVERIFY(button(*form, "BitBtn2")->isEnabled());
    }

    // Running the report also rewrites ESTOQUE from the ledger, for products it leaves out too.
    // Product 000001 goes from 0 to 10 - 4 = 6 and is listed; product 000002 has no ledger rows,
    // so its stored 8 becomes 0 and it is not listed.
    void validityRewritesEvenWhatItDoesNotList()
    {
        TestApp app;
        seedShop(app);
        addProduct(app, {"000002", "VENCIDO SEM SALDO", "000001"}, {{"VALIDADE", QDate(2026, 1, 1)}, {"ESTOQUE", 8.0}});
        auto form = openWindow(app, "TFormDatValid");
        form->show();
        QCOMPARE(boxText(*form, "MaskEdit1"), QDate::currentDate().toString("dd/MM/yy"));
        QStringList pages;
        app.dialogs.onWindow([&](QDialog& preview) { pages = documentTexts(dynamic_cast<ReportPreview&>(preview).document()); });
        click(*form, "BitBtn2");
        QVERIFY(pages.contains("PARAFUSO"));
        QVERIFY(!pages.contains("VENCIDO SEM SALDO"));
        QCOMPARE(app.scalar("SELECT ESTOQUE FROM PRODUTOS WHERE CODIGO = '000001'").toDouble(), 6.0);
        QCOMPARE(app.scalar("SELECT ESTOQUE FROM PRODUTOS WHERE CODIGO = '000002'").toDouble(), 0.0);
    }

    void costCentreWindowRunsAgain()
    {
        TestApp app;
        seedShop(app);
        addCostCentre(app, 2, 0, "TODOS");
        // Booked on cost centre 9, which has no entry in the list, so this quantity can be reached
        // only through code 0. OFICINA alone gives 4,0; all centres together give 4 + 1 = 5,0.
        addLedgerRow(app, {"000001", QDate(2026, 3, 4), none(), 1.0, {}, 9});
        auto form = openWindow(app, "TFormBalCen");
        form->show();
        auto* list = box<QComboBox>(*form, "ComboBox1");
        QCOMPARE(list->count(), 2);
        typeInto(box<DateEdit>(*form, "MaskEdit1"), "010326");
        typeInto(box<DateEdit>(*form, "MaskEdit2"), "310326");
        QStringList pages;
        const auto keepPages = [&](QDialog& preview) { pages = documentTexts(dynamic_cast<ReportPreview&>(preview).document()); };
        // One callback for each of the two runs. Both overwrite the same pages, so the second set
        // of checks cannot be met by texts left from the first run.
        app.dialogs.onWindow(keepPages);
        app.dialogs.onWindow(keepPages);
        click(*form, "BitBtn2");
        QVERIFY(pages.contains("000007  -  OFICINA"));
        QVERIFY(pages.contains("4,0"));
        list->setCurrentIndex(1); // code 0: every cost centre
        click(*form, "BitBtn2");
        QVERIFY(pages.contains("000000  -  TODOS"));
        QVERIFY(pages.contains("5,0"));
        QVERIFY(form->isVisible());
    }
};

ZELMAR_TEST_MAIN(ListingWindowsTest)
#include "tst_listing_windows.moc"
