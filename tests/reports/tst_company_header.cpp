/*
 * Builds a small report whose page header holds a title and the company block, then checks the
 * header on each rendered page. The company data takes the real path: written to the EMPRESA
 * table, read back with readCompanyRow and handed to addCompanyBlock. The rows have no content of
 * their own and serve to fill several pages.
 */
#include "reports/definitions/CompanyHeader.h"
#include "reports/engine/ReportFonts.h"
#include "reports/engine/ReportRenderer.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

class CompanyHeaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installReportFontSubstitutions(); }

    void headerShowsTheCompanyRowOnEveryPage()
    {
        TestApp app;
        app.exec("UPDATE EMPRESA SET EMPRESA = 'LOJA DO ZÉ', ENDERECO = 'RUA A, 1', CIDADE = 'SALVADOR', "
                 "ESTADO = 'BA', CNPJ = '12.345.678/0001-90', IESTADUAL = '123'");
        const CompanyRow company = readCompanyRow(app.connection());
        QCOMPARE(company.stateRegistration, QString("123"));

        ReportLayout layout;
        layout.page = PageSetup::letter();
        layout.pageHeader = Band(24.1);
        addReportTitle(layout.pageHeader, "Balanço");
        addCompanyBlock(layout.pageHeader, company);
        // Letter paper is 279.4 mm tall, so at most two bands of 100 mm fit under the 24.1 mm
        // header and five rows must run over to further pages.
        layout.detail = Band(100);
        layout.rows.count = 5; // three pages of detail
        const ReportDocument document = renderReport(layout);
        // Without a second page the loop below would prove nothing about repetition.
        QVERIFY(document.pageCount() > 1);
        for (int page = 0; page < document.pageCount(); ++page) {
            const QStringList texts = document.pageTexts(page);
            for (const char* expected : {"Controle de Zelmar - Balanço", "EMPRESA", "LOJA DO ZÉ", "ENDEREÇO", "RUA A, 1",
                                            "CIDADE", "SALVADOR", "ESTADO", "BA", "CNPJ", "12.345.678/0001-90"})
                QVERIFY2(texts.contains(expected), qPrintable(expected));
            // The state registration is read from the table but not printed. The list is searched
            // for a whole text equal to 123, so the CNPJ cannot match by accident.
            QVERIFY(!texts.contains("123"));
        }
        // The state sits on the city line, the values at 19.1 mm.
        const Page& first = document.pages.front();
        // The start values differ on purpose: if either text, or both, is not found, the
        // comparisons at the end fail instead of matching by chance.
        double cityY = -1, stateY = -2, valueX = -1;
        for (const PageItem& item : first.items) {
            const QString text = first.text(item);
            if (text == "SALVADOR") {
                cityY = item.y;
                // Item positions count from the paper's edge, while 19.1 mm counts from the left
                // margin, hence the subtraction.
                valueX = item.x - document.margins.left();
            }
            if (text == "BA")
                stateY = item.y;
        }
        QCOMPARE(cityY, stateY);
        QVERIFY(qAbs(valueX - 19.1) < 0.01);
    }
};

ZELMAR_TEST_MAIN(CompanyHeaderTest)
#include "tst_company_header.moc"
