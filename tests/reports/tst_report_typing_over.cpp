// Report windows keep what their boxes show between runs: the period typed over the kept one is the period printed,
// also when the focus came back to the box after a date was refused.

#include "reports/LedgerListingWindow.h"
#include "reports/ReportWindowFixtures.h"
#include "reports/UnitBalCen.h"
#include "reports/UnitBalCli.h"
#include "reports/UnitBalMen.h"
#include "reports/UnitEstFor.h"
#include "reports/UnitImpRap.h"
#include "reports/UnitInve.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QtTest>

#include <functional>
#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

struct ReportWindowCase {
    const char* name;
    std::function<std::unique_ptr<Window>(AppContext&)> open;
    QStringList lead;    // what the operator types, each with Enter, before the period
    QString firstDate;   // the box the period starts in
    bool twoDates;       // a period, or one date
    QString printButton; // where Enter after the period leads
    bool staysOpen;      // open after the preview, for the next run
    std::function<QString(const QString& from, const QString& to)> printed; // what the sheet prints of the period
};

template <class W> std::function<std::unique_ptr<Window>(AppContext&)> opens()
{
    return [](AppContext& context) { return std::make_unique<W>(context); };
}

QString fromAndTo(const QString& from, const QString& to) { return from + QStringLiteral(" a ") + to; }
QString periodOfListing(const QString& from, const QString& to)
{
    return QStringLiteral("Periodo de ") + fromAndTo(from, to);
}
QString toOnly(const QString&, const QString& to) { return to; }
QString fromOnly(const QString& from, const QString&) { return from; }
// The supplier's sheet prints no period, only the totals of it: January's entry of 10, February's exit of 4.
QString supplierTotals(const QString& from, const QString&)
{
    return from.startsWith(QLatin1String("01/01")) ? QStringLiteral("10,0") : QStringLiteral("4,0");
}

const std::vector<ReportWindowCase>& reportWindows()
{
    const QString dates = QStringLiteral("MaskEdit1");
    static const std::vector<ReportWindowCase> cases{
        {"monthly balance", opens<TFormBalMen>(), {}, dates, true, QStringLiteral("BitBtn2"), true, fromAndTo},
        {"stock position",
         opens<TFormImpRap>(),
         {},
         QStringLiteral("MaskEdit2"),
         false,
         QStringLiteral("BitBtn1"),
         true,
         toOnly},
        {"exits by cost centre",
         opens<TFormBalCen>(),
         {},
         dates,
         true,
         QStringLiteral("BitBtn2"),
         true,
         periodOfListing},
        {"exits by client", opens<TFormBalCli>(), {}, dates, true, QStringLiteral("BitBtn2"), true, periodOfListing},
        {"exits by supplier", opens<TFormEstFor>(), {}, dates, true, QStringLiteral("BitBtn2"), false, supplierTotals},
        {"inventory",
         opens<TFormInve>(),
         {},
         QStringLiteral("MaskEdit2"),
         false,
         QStringLiteral("BitBtn2"),
         false,
         toOnly},
        {"entry listing",
         opens<TFormEntrada>(),
         {QStringLiteral("0")},
         dates,
         true,
         QStringLiteral("BitBtn2"),
         false,
         fromAndTo},
        {"exit listing",
         opens<TFormRelSai>(),
         {QStringLiteral("0")},
         dates,
         true,
         QStringLiteral("BitBtn2"),
         false,
         fromOnly},
    };
    return cases;
}

void addShop(TestApp& app)
{
    addGroup(app, 1, QStringLiteral("BEBIDAS"));
    addProduct(app, {.code = QStringLiteral("000001"), .name = QStringLiteral("AGUA"), .cost = 2, .sale = 3});
    addLedger(app, {QStringLiteral("000001"), QDate(2024, 1, 10), 10.0, {}, 20, 7});
    addLedger(app, {QStringLiteral("000001"), QDate(2024, 2, 10), {}, 4.0, 8, 7});
    app.exec(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 1, 'DISTRIBUIDORA')"));
    app.exec(QStringLiteral("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (1, 1, '000001', 'DISTRIBUIDORA')"));
}

// Types the period (or the one date the window asks for) from the first date box on, with Enter after each date,
// then Enter until the print button has the focus.
bool typePeriod(const ReportWindowCase& report, const QString& from, const QString& to)
{
    if (report.twoDates)
        typeEachWithEnter({from, to});
    else
        typeEachWithEnter({to});
    for (int key = 0; key < 3 && focusedName() != report.printButton; ++key)
        pressEnterOnFocus();
    return focusedName() == report.printButton;
}

QString shown(const QString& typed) { return typed.left(2) + u'/' + typed.mid(2, 2) + u'/' + typed.mid(4); }

// The report's window on the shop, shown, with its boxes before the period typed by Enter; nullptr when it
// does not become active.
std::unique_ptr<Window> openAtThePeriod(const ReportWindowCase& report, TestApp& app)
{
    addShop(app);
    std::unique_ptr<Window> window = report.open(app.context);
    if (!showActive(*window))
        return nullptr;
    typeEachWithEnter(report.lead);
    return window;
}

} // namespace

class ReportTypingOverTest : public QObject {
    Q_OBJECT

    void windows_data()
    {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < reportWindows().size(); ++i)
            QTest::newRow(reportWindows()[i].name) << int(i);
    }

private slots:
    void theNewPeriodTypedOverTheKeptOneIsPrinted_data() { windows_data(); }
    void theNewPeriodTypedOverTheKeptOneIsPrinted()
    {
        QFETCH(int, index);
        const ReportWindowCase& report = reportWindows()[std::size_t(index)];
        TestApp app;
        const std::unique_ptr<Window> window = openAtThePeriod(report, app);
        QVERIFY(window);
        QCOMPARE(focusedName(), report.firstDate);

        QVERIFY(typePeriod(report, QStringLiteral("010124"), QStringLiteral("310124")));
        QStringList texts = previewOnEnter(app);
        QVERIFY2(app.dialogs.errors().isEmpty(), qPrintable(app.dialogs.errors().join(u'\n')));
        QVERIFY2(texts.contains(report.printed(QStringLiteral("01/01/24"), QStringLiteral("31/01/24"))),
                 qPrintable(texts.join(u'|')));
        if (!report.staysOpen) {
            QVERIFY(!window->isVisible());
            return;
        }

        QVERIFY(window->isVisible());
        QVERIFY(showActive(*window));
        QVERIFY2(backTabUntil(report.firstDate), qPrintable(focusedName()));
        QVERIFY(typePeriod(report, QStringLiteral("010224"), QStringLiteral("290224")));
        texts = previewOnEnter(app);
        QVERIFY2(app.dialogs.errors().isEmpty(), qPrintable(app.dialogs.errors().join(u'\n')));
        QVERIFY2(texts.contains(report.printed(QStringLiteral("01/02/24"), QStringLiteral("29/02/24"))),
                 qPrintable(texts.join(u'|')));
        QVERIFY(!texts.contains(report.printed(QStringLiteral("01/01/24"), QStringLiteral("31/01/24"))));
    }

    void theNewPeriodTypedAfterARefusedDateIsPrinted_data() { windows_data(); }
    void theNewPeriodTypedAfterARefusedDateIsPrinted()
    {
        QFETCH(int, index);
        const ReportWindowCase& report = reportWindows()[std::size_t(index)];
        TestApp app;
        const std::unique_ptr<Window> window = openAtThePeriod(report, app);
        QVERIFY(window);

        // 31/02/24 is no date: nothing is previewed, the window stays for the period to be typed again.
        QVERIFY(typePeriod(report, QStringLiteral("010124"), QStringLiteral("310224")));
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Window), 0);
        QVERIFY(window->isVisible());

        QVERIFY2(backTabUntil(report.firstDate), qPrintable(focusedName()));
        QVERIFY(typePeriod(report, QStringLiteral("010224"), QStringLiteral("290224")));
        const QStringList texts = previewOnEnter(app);
        QCOMPARE(app.dialogs.count(ScriptedDialogs::Kind::Window), 1);
        QVERIFY2(texts.contains(report.printed(QStringLiteral("01/02/24"), QStringLiteral("29/02/24"))),
                 qPrintable(texts.join(u'|')));
        QVERIFY(!texts.contains(report.printed(QStringLiteral("01/01/24"), QStringLiteral("31/01/24"))));
        QCOMPARE(boxText(*window, report.firstDate),
                 report.twoDates ? shown(QStringLiteral("010224")) : shown(QStringLiteral("290224")));
    }
};

ZELMAR_TEST_MAIN(ReportTypingOverTest)
#include "tst_report_typing_over.moc"
