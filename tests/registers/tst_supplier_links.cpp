/*
 * Checks deleting a link between a supplier and a product from its window, once with the question
 * answered yes, once with no, and once with nothing to delete. The grid and the FORNEPROD table
 * are both compared, so a row that left only one of them is noticed.
 */
#include "registers/UnitForPro.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QTableView>

using namespace zelmar;
using namespace zelmar::test;

namespace {

void addLink(TestApp& app, int id, int supplier, const QString& product)
{
    app.exec("INSERT INTO FORNEPROD (ID, FORNE, PROD, NOME) VALUES (:ID, :F, :P, 'PRODUTO')",
             {{"ID", id}, {"F", supplier}, {"P", product}});
}

// Puts column 1 before column 0, so a row reads as product/supplier, such as "000001/3".
QStringList gridRows(QTableView* grid)
{
    QStringList rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        rows << grid->model()->index(row, 1).data().toString() + "/" + grid->model()->index(row, 0).data().toString();
    return rows;
}

} // namespace

class SupplierLinksTest : public QObject {
    Q_OBJECT

private slots:
    void excluir_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("yes") << true << QStringList{"000001/2", "000002/1"};
        QTest::newRow("no") << false << QStringList{"000001/2", "000001/3", "000002/1"};
    }
    void excluir()
    {
        QFETCH(bool, yes);
        QFETCH(QStringList, left);
        TestApp app;
        // Added out of order on purpose of the first comparison: the grid must sort by product and
        // then by supplier, not by ID.
        addLink(app, 1, 1, "000002");
        addLink(app, 2, 3, "000001");
        addLink(app, 3, 2, "000001");
        TFormforpro window(app.context);
        QVERIFY(showActive(window));
        auto* grid = box<QTableView>(window, "DBGrid1");
        QCOMPARE(gridRows(grid), (QStringList{"000001/2", "000001/3", "000002/1"}));
        grid->setFocus();
        // One step down from the first row reaches 000001/3, the link of supplier 3 that the last
        // count looks for.
        pressKeyOnFocus(Qt::Key_Down);
        // Queued before the click, which asks the question and needs the answer at once.
        app.dialogs.questionAnswers.push_back(yes);
        click(window, "BitBtnExcluir");
        QCOMPARE(app.dialogs.questions(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(gridRows(grid), left);
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FORNEPROD").toInt(), left.size());
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM FORNEPROD WHERE FORNE = 3").toInt(), yes ? 0 : 1);
    }

    void excluirOnAnEmptyListIsQuiet()
    {
        TestApp app;
        TFormforpro window(app.context);
        QVERIFY(showActive(window));
        // A yes is ready in case a question comes; the test asks only that the window stays open
        // and no error is shown.
        app.dialogs.answerYes();
        click(window, "BitBtnExcluir");
        QVERIFY(window.isVisible());
        QVERIFY(app.dialogs.errors().isEmpty());
    }
};

ZELMAR_TEST_MAIN(SupplierLinksTest)
#include "tst_supplier_links.moc"
