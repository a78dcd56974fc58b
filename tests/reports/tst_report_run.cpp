/*
 * Checks that runReport keeps the print button off while the layout is built and while the preview
 * is open, and turns it on again however the run ends. One test goes through four endings by
 * making the builder or the preview's handler return, refuse or throw; the other asks for a
 * printer where there is none. Errors are expected to leave runReport as exceptions, so the tests
 * catch them themselves.
 */
#include "core/ZelmarError.h"
#include "reports/preview/ReportPreview.h"
#include "reports/ReportRun.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QPrinterInfo>
#include <QPushButton>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// Only the summary band has content, so page 0 holds exactly this one text and the test can
// compare the whole page.
ReportLayout oneLineLayout()
{
    ReportLayout layout;
    layout.summary.height = 5;
    layout.summary.text({0, 0}, QStringLiteral("relatório pronto"), FontSpec());
    return layout;
}

// How a run ends: the builder decides InputsRefused and BuildFails, the handler of the open
// preview decides PreviewFails.
enum class Ending { Previewed, InputsRefused, BuildFails, PreviewFails };

} // namespace

// Needed for the enum to be a test column, and placed after the unnamed namespace because the
// macro must stand at global scope.
Q_DECLARE_METATYPE(Ending)

class ReportRunTest : public QObject {
    Q_OBJECT

private slots:
    void buttonIsOffOnlyWhileItRuns_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<bool>("shown");  // the preview opened
        QTest::addColumn<bool>("throws"); // the error goes on to the default error box
        QTest::newRow("previewed") << Ending::Previewed << true << false;
        // Refused inputs are no error: nothing opens, nothing is thrown and runReport returns
        // false.
        QTest::newRow("inputs refused") << Ending::InputsRefused << false << false;
        QTest::newRow("building fails") << Ending::BuildFails << false << true;
        QTest::newRow("the preview fails") << Ending::PreviewFails << true << true;
    }

    void buttonIsOffOnlyWhileItRuns()
    {
        QFETCH(Ending, ending);
        QFETCH(bool, shown);
        QFETCH(bool, throws);
        ScriptedDialogs dialogs;
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("&Imprimir"), &window);
        // Both flags start false, so they also fail the test if the builder or the handler is
        // never called.
        bool offWhileBuilding = false;
        bool offWhilePreviewing = false;
        QStringList previewed;
        dialogs.onWindow([&](QDialog& preview) {
            offWhilePreviewing = !button->isEnabled();
            // The texts are copied out while the preview, which owns the document, is still open.
            previewed = dynamic_cast<ReportPreview&>(preview).document().pageTexts(0);
            if (ending == Ending::PreviewFails)
                throw ZelmarError(QStringLiteral("falha na visualização"));
        });
        // The return type is spelled out because std::nullopt and a layout would give the lambda
        // two different ones.
        const LayoutBuilder build = [&]() -> std::optional<ReportLayout> {
            offWhileBuilding = !button->isEnabled();
            if (ending == Ending::BuildFails)
                throw ZelmarError(QStringLiteral("falha na leitura"));
            if (ending == Ending::InputsRefused)
                return std::nullopt;
            return oneLineLayout();
        };

        bool result = false;
        bool thrown = false;
        try {
            result = runReport(dialogs, button, ReportOutput::Preview, build, &window);
        } catch (const ZelmarError&) {
            thrown = true;
        }
        QCOMPARE(thrown, throws);
        // True only for a preview that opened and closed without an error. When runReport throws,
        // result keeps its initial false.
        QCOMPARE(result, shown && !throws);
        QVERIFY(offWhileBuilding);
        // The case that matters most is a throw: the button must come back on while the exception
        // passes through.
        QVERIFY(button->isEnabled());
        QCOMPARE(dialogs.count(ScriptedDialogs::Kind::Window), shown ? 1 : 0);
        if (shown) {
            QVERIFY(offWhilePreviewing);
            QCOMPARE(previewed, QStringList{"relatório pronto"});
        }
    }

    void directPrintWithoutAPrinter()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty() && !QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this system has a default printer");
        ScriptedDialogs dialogs;
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("&Imprimir"), &window);
        bool built = false;
        try {
            // The builder runs before the missing printer is noticed, which the check of built
            // below confirms.
            runReport(dialogs, button, ReportOutput::Printer, [&] {
                built = true;
                return oneLineLayout();
            }, &window);
            // Reached only when runReport returns normally; QFAIL then ends the test.
            QFAIL("printed without a printer");
        } catch (const ZelmarError& error) {
            QVERIFY(error.text().startsWith(QStringLiteral("Nenhuma impressora padrão disponível.")));
        }
        QVERIFY(built);
        QVERIFY(button->isEnabled());
        QCOMPARE(dialogs.count(ScriptedDialogs::Kind::Window), 0);
    }
};

ZELMAR_TEST_MAIN(ReportRunTest)
#include "tst_report_run.moc"
