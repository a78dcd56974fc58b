/*
 * Runs the log report from its window and reads the texts of the preview it opens. Log lines are
 * written first, then the confirm button is clicked, and a handler registered with the scripted
 * dialogs inspects the preview while it is open.
 */
#include "data/SystemLog.h"
#include "reports/preview/ReportPreview.h"
#include "reports/UnitLogs.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

class LogReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void previewsTheLogNewestFirst()
    {
        TestApp app;
        app.context.session.companyName = "LOJA DO ZÉ";
        writeLogLine(app.logon, "Entrou no sistema nessa data e hora ", "TESSINA");
        writeLogLine(app.logon, "Alt/Cad Produto ARROZ", "MARIA");
        writeLogLine(app.logon, "Saiu do sistema nessa data e hora ", "TESSINA");

        TFormLogs window(app.context);
        QCOMPARE(window.windowTitle(), QString(":: Relatorio de Log do Sistema"));
        window.show();
        auto* confirm = button(window, "BitBtn2");
        QCOMPARE(confirm->text(), QString("&Confirmar"));
        QStringList texts;
        bool disabledWhilePreviewing = false;
        // The handler must be registered before the click, because the preview opens and closes
        // within it. The cast to a reference throws if some other dialog appears.
        app.dialogs.onWindow([&](QDialog& preview) {
            auto& report = dynamic_cast<ReportPreview&>(preview);
            texts = report.document().pageTexts(0);
            disabledWhilePreviewing = !confirm->isEnabled();
        });
        click(confirm);
        QVERIFY(app.dialogs.errors().isEmpty());
        QVERIFY(disabledWhilePreviewing);
        QVERIFY(confirm->isEnabled());
        QVERIFY(window.isVisible());
        QVERIFY(texts.contains("Relatório de Controle de Acesso do Sistema"));
        QVERIFY(texts.contains("Empresa.:LOJA DO ZÉ"));
        // indexOf gives -1 for a missing text, so the chained comparison below proves both that
        // the three lines are present and that the last written comes first.
        const int exit = texts.indexOf("Saiu do sistema nessa data e hora ");
        const int product = texts.indexOf("Alt/Cad Produto ARROZ");
        const int login = texts.indexOf("Entrou no sistema nessa data e hora ");
        QVERIFY(exit >= 0 && product > exit && login > product);
    }

    void emptyLogStillPreviewsTheTitle()
    {
        TestApp app;
        TFormLogs window(app.context);
        window.show();
        // Starting from 0 makes the test fail if no preview opens and the handler never runs.
        int pages = 0;
        QStringList texts;
        app.dialogs.onWindow([&](QDialog& preview) {
            const auto& document = dynamic_cast<ReportPreview&>(preview).document();
            pages = document.pageCount();
            texts = document.pageTexts(0);
        });
        click(window, "BitBtn2");
        QCOMPARE(pages, 1);
        // The column heading is printed even without a log line below it.
        QVERIFY(texts.contains("Historico"));
    }
};

ZELMAR_TEST_MAIN(LogReportWindowTest)
#include "tst_log_report_window.moc"
