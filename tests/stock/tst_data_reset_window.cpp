/*
 * Drives the reset window by keyboard and compares the row counts of the tables before and after.
 * A run types a mark into each of five boxes, confirms, and lets scripted answers reply to the
 * questions that follow. The dialogs are recorded, so the tests can check which questions were
 * asked, in which order, and how the run ended. Answers have to be queued before confirming,
 * because the questions come up while that key press is being handled.
 */
#include "stock/UnitLimpa.h"
#include "support/ResetFixtures.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QTest>

using namespace zelmar;
using namespace zelmar::test;

namespace {

const QString finished = "|       Processo Concluindo       |";
const QStringList boxes{"Edit2", "Edit3", "Edit4", "Edit5", "Edit6"};
// Runs parallel to boxes: questions[i] belongs to boxes[i], and the data rows pick questions by
// that index.
const QStringList questions{"Tem Certeza que deseja Excluir cadastro de Produtos ?",
                            "Tem Certeza que deseja Excluir Ficha de MovimentoProdutos ?",
                            "Tem Certeza que deseja Excluir Controle de Compras ?",
                            "Tem Certeza que deseja Excluir Cadastros de Clientes ?",
                            "Tem Certeza que deseja Excluir Cadastro de Fornecedores ?"};

// Types each box's text from the first box down with the keyboard, then Enter on "Confirmar".
void markByKeyboard(const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        // Checks that Enter moved the focus on to the next box; otherwise the text would land in
        // the wrong one.
        QCOMPARE(QApplication::focusWidget()->objectName(), boxes.at(i));
        // Selecting the whole box first makes the typed text replace the "N" it opens with.
        pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        typeOnFocus(texts.at(i));
        pressEnterOnFocus();
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("BitBtn1"));
    pressEnterOnFocus();
}

} // namespace

// The reset window: the boxes marked "S" are asked about and emptied, then it closes.
class DataResetWindowTest : public QObject {
    Q_OBJECT

private slots:
    void chosenPartsAreEmptied_data()
    {
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("emptied");
        QTest::newRow("only the ledger") << QStringList{"N", "S", "N", "N", "N"} << QList<bool>{true}
                                         << QStringList{questions[1]} << QStringList{"ESTFIC", "NFERECEBIDA"};
        // A small "s" counts as a mark. Only the products question is asked, although the ledger
        // tables are emptied along with the products.
        QTest::newRow("products empty the ledger too") << QStringList{"s", "N", "N", "N", "N"} << QList<bool>{true}
                                                       << QStringList{questions[0]}
                                                       << QStringList{"PRODUTOS", "ESTFIC", "NFERECEBIDA", "FORNEITEM"};
        QTest::newRow("everything") << QStringList{"S", "S", "S", "S", "S"} << QList<bool>{true, true, true, true, true}
                                    << questions << resetTables();
        // Answers are used in the order of the questions: false leaves the purchases as they are,
        // true empties the clients. A No skips its own part and does not end the run.
        QTest::newRow("No skips its register") << QStringList{"N", "N", "S", "S", "N"} << QList<bool>{false, true}
                                               << QStringList{questions[2], questions[3]} << QStringList{"CLIENTES"};
        // With nothing marked there are no questions, yet the run still ends with the closing
        // message and a closed window.
        QTest::newRow("a blank before S does not count") << QStringList{"N", "N", "N", " S", "N"} << QList<bool>{}
                                                         << QStringList{} << QStringList{};
        QTest::newRow("other texts become N") << QStringList{"X", "NS", "N", "N", "N"} << QList<bool>{}
                                              << QStringList{} << QStringList{};
    }

    void chosenPartsAreEmptied()
    {
        QFETCH(QStringList, marks);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, emptied);
        TestApp app;
        seedShop(app);
        // Taken before the window opens, as the base for what may have changed.
        const QMap<QString, int> before = rowCounts(app);
        for (const bool answer : answers)
            app.dialogs.questionAnswers.push_back(answer);
        TFormLimpa window(app.context);
        QVERIFY(showActive(window));
        QCOMPARE(window.windowTitle(), QString(".: Inicializa os Arquivos"));
        for (const QString& name : boxes)
            QCOMPARE(boxText(window, name), QString("N"));
        markByKeyboard(marks);

        QCOMPARE(app.dialogs.questions(), asked);
        QCOMPARE(app.dialogs.messages(), QStringList{finished});
        QVERIFY(!window.isVisible());
        QCOMPARE(rowCounts(app), countsWithout(before, emptied));
        const bool ledgerOnly = emptied == QStringList{"ESTFIC", "NFERECEBIDA"};
        // Emptying the ledger alone keeps the 2 products and sets their stock to 0. The other
        // cases expect 0 such products, either because the products are gone or because their
        // stock was not touched.
        QCOMPARE(app.scalar("SELECT COUNT(*) FROM PRODUTOS WHERE ESTGERAL = 0").toInt(), ledgerOnly ? 2 : 0);
    }

    void boxesKeepOnlySAndN()
    {
        TestApp app;
        TFormLimpa window(app.context);
        QVERIFY(showActive(window));
        // Covers both ways a text is handled: "X" is replaced and "n" is made a capital, while "
        // S" stays as typed, even though it does not count as a mark.
        markByKeyboard({"X", " S", "S", "n", ""});
        QCOMPARE(boxText(window, "Edit2"), QString("N"));
        QCOMPARE(boxText(window, "Edit3"), QString(" S"));
        QCOMPARE(boxText(window, "Edit4"), QString("S"));
        QCOMPARE(boxText(window, "Edit5"), QString("N"));
        QCOMPARE(boxText(window, "Edit6"), QString("N"));
    }

    void refusedResetIsSaidAndUndone()
    {
        TestApp app;
        seedShop(app);
        app.exec("CREATE EXCEPTION RESET_REFUSED 'reset refused'");
        // The trigger fires for each ledger row deleted, so the seeded shop must have such rows
        // for the refusal to happen.
        app.exec("CREATE TRIGGER RESET_GUARD FOR ESTFIC BEFORE DELETE AS BEGIN EXCEPTION RESET_REFUSED; END");
        const QMap<QString, int> before = rowCounts(app);
        // Two answers are ready for the two marks, but only the first question may be asked: the
        // failure on the products has to stop the run before the clients.
        app.dialogs.answerYes(2);
        TFormLimpa window(app.context);
        QVERIFY(showActive(window));
        markByKeyboard({"S", "N", "N", "S", "N"});
        QCOMPARE(app.dialogs.questions(), QStringList{questions[0]});
        QVERIFY(app.dialogs.messages().isEmpty());
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY(app.dialogs.errors().first().contains("Arquivo de Produtos"));
        QVERIFY(window.isVisible());
        QVERIFY(button(window, "BitBtn1")->isEnabled());
        // Equal counts show that whatever was deleted before the refusal has been undone too.
        QCOMPARE(rowCounts(app), before);
    }

    void returnLeavesEverything()
    {
        TestApp app;
        seedShop(app);
        const QMap<QString, int> before = rowCounts(app);
        TFormLimpa window(app.context);
        QVERIFY(showActive(window));
        // The mark makes this a real choice to leave: "BitBtn2" must close the window without a
        // single dialog, even with a box set to "S".
        typeInto(window, "Edit2", "S");
        click(window, "BitBtn2");
        QVERIFY(!window.isVisible());
        QVERIFY(app.dialogs.shown.empty());
        QCOMPARE(rowCounts(app), before);
    }
};

ZELMAR_TEST_MAIN(DataResetWindowTest)
#include "tst_data_reset_window.moc"
