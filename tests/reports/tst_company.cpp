/*
 * Drives the company window as an operator would, by typing, pressing Enter and clicking, and then
 * looks at the EMPRESA table and the session. Each test makes its own TestApp and opens the window
 * after preparing the table. Saving hangs on BitBtnRetornar; closing the window by other means has
 * to leave both the table and the session as they were.
 */
#include "registers/UnitEmpresa.h"
#include "reports/definitions/CompanyHeader.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Gives each box its own text, such as x1 to x6, so a value saved to the wrong column is noticed.
// Lower case goes in and the table is expected to hold X5 and X6.
void typeAll(QWidget& window, const QString& text)
{
    for (int i = 1; i <= 6; ++i)
        typeInto(window, QString("DBEdit%1").arg(i), text + QString::number(i));
}

QStringList companyRow(TestApp& app)
{
    QStringList row;
    // NULL becomes the word null, which keeps an unset column apart from an empty one in the
    // comparisons.
    for (const char* column : {"EMPRESA", "ENDERECO", "CIDADE", "ESTADO", "CNPJ", "IESTADUAL"})
        row << app.scalar(QString("SELECT COALESCE(%1, 'null') FROM EMPRESA").arg(column)).toString();
    return row;
}

} // namespace

class CompanyTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheTaxNumbersAreEditable()
    {
        TestApp app;
        app.exec("UPDATE EMPRESA SET EMPRESA = 'LOJA', ENDERECO = 'RUA A', CIDADE = 'SALVADOR', ESTADO = 'BA'");
        TFormEmpresa window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(boxText(window, "DBEdit1"), "LOJA");
        typeAll(window, "x");
        click(window, "BitBtnRetornar");
        QVERIFY(!window.isVisible());
        QCOMPARE(companyRow(app), (QStringList{"LOJA", "RUA A", "SALVADOR", "BA", "X5", "X6"}));
        const reports::CompanyRow printed = reports::readCompanyRow(app.context.connection());
        QCOMPARE(printed.cnpj, "X5");
        QCOMPARE(printed.stateRegistration, "X6");
        QCOMPARE(app.context.session.companyName, "LOJA");
        // The existing row must be updated, not joined by a second one.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM EMPRESA").toInt(), 1);
    }

    void enterLeadsThroughTheBoxesToRetornar()
    {
        TestApp app;
        TFormEmpresa window(app.context);
        QVERIFY(showActive(window));
        // The walk needs a known start. Six Enters then lead from box 1 through box 6 to the
        // button.
        box(window, "DBEdit1")->setFocus();
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(QApplication::focusWidget(), box(window, QString("DBEdit%1").arg(i)));
            pressEnterOnFocus();
        }
        QCOMPARE(QApplication::focusWidget(), button(window, "BitBtnRetornar"));
    }

    void closingWithoutRetornarWritesNothing()
    {
        TestApp app;
        // A name the table does not supply, so a session refreshed from the table on closing would
        // show.
        app.context.session.companyName = "ANTES";
        const QStringList before = companyRow(app);
        TFormEmpresa window(app.context);
        QVERIFY(showActive(window));
        typeAll(window, "y");
        window.close();
        QCOMPARE(companyRow(app), before);
        QCOMPARE(app.context.session.companyName, "ANTES");
    }

    void anEmptyTableGetsItsRowOnRetornar()
    {
        TestApp app;
        app.exec("DELETE FROM EMPRESA");
        TFormEmpresa window(app.context);
        QVERIFY(showActive(window));
        typeAll(window, "z");
        click(window, "BitBtnRetornar");
        // The first four columns stay NULL although text was typed at their boxes: the new row
        // carries just the two tax numbers.
        QCOMPARE(companyRow(app), (QStringList{"null", "null", "null", "null", "Z5", "Z6"}));
        QCOMPARE(app.context.session.companyName, QString());
    }
};

ZELMAR_TEST_MAIN(CompanyTest)
#include "tst_company.moc"
