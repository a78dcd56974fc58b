/*
 * Checks the helpers that report windows share: progress, number formatting, the group list, radio
 * choices, date reading and moving with Enter. Each test builds its own widgets, and the group
 * test its own database, so nothing carries over between them. Most tests set up a control through
 * one helper and read the choice back through another, which checks that the two agree on item
 * order and text.
 */
#include "reports/ReportInputs.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"
#include "ui/DateEdit.h"
#include "ui/RadioGroup.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

class ReportInputsTest : public QObject {
    Q_OBJECT

private slots:
    void progress_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected"); // -1: formula fails and is ignored
        // The expected values fit 100 * record / (count - 1): 100 / 10 = 10 here, and 1100 / 10 =
        // 110 for the last record, which goes past 100.
        QTest::newRow("first of 11") << 1 << 11 << 10;
        QTest::newRow("last of 11") << 11 << 11 << 110;
        // 200 / 3 is cut to 66, not rounded to 67.
        QTest::newRow("integer division") << 2 << 4 << 66;
        // With one row the divisor is zero, so there is no value to show.
        QTest::newRow("one row") << 1 << 1 << -1;
    }

    void progress()
    {
        QFETCH(int, record);
        QFETCH(int, count);
        QFETCH(int, expected);
        QCOMPARE(progressValue(record, count).value_or(-1), expected);
        QProgressBar bar;
        // QProgressBar ignores values outside its range, so a maximum of 100 would hide the
        // expected 110.
        bar.setRange(0, 200);
        // No row expects 5, so finding it afterwards proves that the bar was left alone.
        bar.setValue(5);
        showProgress(&bar, record, count);
        QCOMPARE(bar.value(), expected < 0 ? 5 : expected);
    }

    // Patterns use a comma for groups and a point for decimals, while results use them the other
    // way round. Grouping goes on past the pattern's length, as the millions show.
    void numberCells_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quantity") << "##,##0.0" << 1234.56 << "1.234,6";
        // Half a cent rounds up, and no blanks are put in front of the short result.
        QTest::newRow("money") << "##,##0.00" << 0.005 << "0,01";
        QTest::newRow("negative money") << "##,##0.00" << -1234567.891 << "-1.234.567,89";
        // The result has 18 characters and must not be cut.
        QTest::newRow("wider than 12 kept whole") << "##,##0.00" << 123456789012.0 << "123.456.789.012,00";
    }

    void numberCells()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(numberCell(pattern, value), expected);
        // The two shortcuts have to give the same text as their patterns.
        if (pattern == "##,##0.0")
            QCOMPARE(quantityCell(value), expected);
        if (pattern == "##,##0.00")
            QCOMPARE(moneyCell(value), expected);
    }

    void groupCombo_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::newRow("blanks") << " - ";
        QTest::newRow("dash") << "-";
    }

    void groupCombo()
    {
        QFETCH(QString, separator);
        TestApp app;
        // The code order, 3 before 12, is the reverse of both the ID and the name order, so the
        // list below can only come from sorting by code.
        app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 12, 'BEBIDAS')");
        app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (2, 3, 'CARNES')");
        QComboBox combo;
        fillGroupCombo(&combo, app.connection(), separator);
        QCOMPARE(combo.count(), 3);
        // The entry for all groups comes first, is selected at the start and has code 000000,
        // which isAllGroups() recognises.
        QCOMPARE(combo.itemText(0), "000000" + separator + "Todos");
        QCOMPARE(combo.itemText(1), "000003" + separator + "CARNES");
        QCOMPARE(combo.itemText(2), "000012" + separator + "BEBIDAS");
        QCOMPARE(combo.currentIndex(), 0);
        QVERIFY(isAllGroups(selectedGroup(&combo)));
        combo.setCurrentIndex(2);
        // Only the six-digit code comes back, whichever separator stands before the name.
        QCOMPARE(selectedGroup(&combo), QString("000012"));
        QVERIFY(!isAllGroups(selectedGroup(&combo)));
    }

    void choices()
    {
        QWidget parent;
        RadioGroup* output = makeOutputChoice("| Opção |", &parent);
        QCOMPARE(output->title(), QString("| Opção |"));
        // Preview is the starting choice although it is not item 0; item 0 prints directly.
        QCOMPARE(output->itemText(), QString("Video/Impressora"));
        QVERIFY(!printsDirectly(output));
        QCOMPARE(chosenOutput(output), ReportOutput::Preview);
        output->setItemIndex(0);
        QVERIFY(printsDirectly(output));
        QCOMPARE(chosenOutput(output), ReportOutput::Printer);

        const ValueBasisTexts client = clientValueBasis();
        RadioGroup* basis = makeValueBasis(client, 0, &parent);
        QCOMPARE(basis->title(), QString("| Selecione |"));
        QCOMPARE(basis->itemText(), QString("Valor Custo"));
        basis->setItemIndex(2);
        // The item index decides the database column, and the text set only changes the labels:
        // the sale heading below differs between two sets.
        QCOMPARE(valueColumn(valueBasisOf(basis)), QString("MEDIO"));
        QCOMPARE(valueHeading(client, valueBasisOf(basis)), QString("MEDIO"));
        QCOMPARE(valueHeading(standardValueBasis(), ValueBasis::Sale), QString("Venda"));
        QCOMPARE(valueHeading(stockPositionValueBasis(), ValueBasis::Sale), QString("VENDA"));
        QCOMPARE(standardValueBasis().items.at(2), QString("Cusro medio"));

        RadioGroup* order = makePrintOrder(&parent);
        QCOMPARE(order->title(), QString("| Ordem de Impressao |"));
        QVERIFY(!ordersByName(order));
    }

    void dateMessages_data()
    {
        // The enum travels as an int, so it needs no metatype declaration, and is cast back when
        // used.
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong") << int(DateMessage::WrongDate) << "      data informada errada...      ";
        QTest::newRow("inform") << int(DateMessage::InformDate) << "   Informar a data      ";
        QTest::newRow("error in dates") << int(DateMessage::ErrorInDates)
                                        << "Erro em uma das datas '31/02/26' não é uma data válida";
        // An empty message stands for no dialog at all, not for a dialog without text.
        QTest::newRow("silent") << int(DateMessage::Silent) << "";
    }

    void dateMessages()
    {
        QFETCH(int, style);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        QWidget window;
        auto* first = new DateEdit(&window);
        auto* second = new DateEdit(&window);
        first->setText("01/02/26");
        second->setText("31/02/26");
        // A widget has focus only in an active window, so the focus checks need this first.
        QVERIFY(showActive(window));
        // Focus starts on the wrong date, so a move to the first field can be seen. Only
        // ErrorInDates makes that move.
        second->setFocus();
        QVERIFY(!readReportDate(second, DateMessage(style), dialogs, &window, first));
        QCOMPARE(dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(first->hasFocus(), DateMessage(style) == DateMessage::ErrorInDates);
        // The text is read day first with the year in this century: 01/02/26 is 1 February 2026.
        QCOMPARE(readReportDate(first, DateMessage(style), dialogs, &window, first), std::optional<QDate>(QDate(2026, 2, 1)));
    }

    void periodEnterMoves()
    {
        QWidget window;
        auto* first = new DateEdit(&window);
        auto* second = new DateEdit(&window);
        auto* print = new QPushButton("&Imprimir", &window);
        wirePeriodEnter(first, second, print);
        QVERIFY(showActive(window));
        first->setFocus();
        pressEnterOnFocus();
        QVERIFY(second->hasFocus());
        // Key_Enter is the keypad key, which Qt tells apart from Key_Return, and it has to move
        // the focus as well.
        pressKeyOnFocus(Qt::Key_Enter);
        QVERIFY(print->hasFocus());
        QCOMPARE(printButtonHint().count('\r'), 3);
        QCOMPARE(periodHint().count('\r'), 2);
    }
};

ZELMAR_TEST_MAIN(ReportInputsTest)
#include "tst_report_inputs.moc"
