/*
 * Drives the kit window through its buttons, boxes, menu and keyboard, then checks both what the
 * window shows and what the tables hold. The tests start from a small shop of two kits with three
 * items between them, so the row counts and costs they expect follow from addShop and change with
 * it. Answers and handlers for dialogs are queued before the click or menu choice that opens the
 * dialog, because the code under test asks for them while that action is still running. Previews
 * are read as a flat list of texts, in which a value is found by the label before it.
 */
#include "PreviewPage.h"
#include "ShopWindow.h"
#include "stock/UnitKit.h"
#include "support/KitFixtures.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QLabel>
#include <QTableView>

using namespace zelmar;
using namespace zelmar::reports;
using namespace zelmar::test;

namespace {

// Messages are compared whole, so the spaces around the text are part of what is expected.
const QString kNotFound = "         Produto não localizado          ";
const QString kDelete = "Deseja Excluir Este Registro ?";

// The text is returned with its leading spaces, so the comparisons check the alignment as well as
// the amount.
QString cost(const QWidget& window) { return box<QLabel>(window, "LabelCusto")->text(); }

// Caipirinha: (A, 2) at 3,00 and (B, 0,5) at 10,00, and a second kit that holds A alone.
void addShop(TestApp& app)
{
    // An UPDATE, so it relies on a row already being in EMPRESA; with none, the technical sheet
    // would have no BAR DO ZE to show.
    app.exec("UPDATE EMPRESA SET EMPRESA = 'BAR DO ZE', ENDERECO = 'RUA A, 1', CIDADE = 'CAMPINAS', ESTADO = 'SP', "
             "CNPJ = '12.345.678/0001-90'");
    addStockProduct(app, "000001", "LIMAO", 3.0);
    addStockProduct(app, "000002", "CACHACA", 10.0);
    // Belongs to no kit at first. Its 32 characters are longer than an item's name can hold, which
    // itemAddedByKeyboard uses.
    addStockProduct(app, "000012", "ACUCAR REFINADO UNIAO PACOTE 1KG", 4.0);
    // The 25 is the kit's own value, unrelated to the 11,00 its items cost; the technical sheet
    // prints both.
    addKit(app, "CAIP", "CAIPIRINHA", 25);
    addKitItem(app, "CAIP", "000001", 2, "LIMAO");
    addKitItem(app, "CAIP", "000002", 0.5, "CACHACA");
    addKit(app, "SUCO", "SUCO DE LIMAO", 8);
    addKitItem(app, "SUCO", "000001", 1, "LIMAO");
}

// The texts of the preview a menu item opens.
QStringList previewTexts(TestApp& app, const QWidget& window, const QString& menuItem)
{
    // The menu choice is passed as a callable, so firstPreviewPage decides when the preview is
    // opened.
    return firstPreviewPage(app, [&] { chooseMenuItem(window, menuItem); });
}

// Gives the text that follows the first exact match of the label. A label that is absent or last
// gives an empty string, so the caller's comparison fails instead of the index running past the
// end.
QString after(const QStringList& texts, const QString& label)
{
    const int at = texts.indexOf(label);
    return at >= 0 && at + 1 < texts.size() ? texts.at(at + 1) : QString();
}

} // namespace

class KitWindowTest : public QObject {
    Q_OBJECT

    ShopWindow<TFormKit> desk_{addShop};

private slots:
    // Every test starts on the shop's window, shown and ready for typing.
    void init()
    {
        desk_.start();
        // A failed check here makes Qt Test skip the test function, so no test runs against a
        // window that did not open.
        QVERIFY(desk_.open());
    }
    void cleanup() { desk_.finish(); }

    // The cost is 2 x 3,00 + 0,5 x 10,00 = 11,00: five characters after seven spaces.
    void opensOnTheFirstKitWithItsCost()
    {
        auto [app, window] = desk_.parts();
        QCOMPARE(window.windowTitle(), QString(".: Composição de Custo :."));
        QVERIFY(!box<QWidget>(window, "PanelNovo")->isVisible());
        QCOMPARE(boxText(window, "DBEdit1"), QString("CAIP"));
        QCOMPARE(boxText(window, "DBEdit2"), QString("CAIPIRINHA"));
        QCOMPARE(box<QTableView>(window, "DBGrid1")->model()->rowCount(), 2);
        // From CUSTO, not MEDIO; right-aligned to 12.
        QCOMPARE(cost(window), QString("       11,00"));
        for (const char* name : {"Edit1", "Edit2", "Edit3"})
            QVERIFY(boxText(window, name).isEmpty());
    }

    // Going forward and back shows that the cost is worked out afresh for the current kit: SUCO
    // gives 1 x 3,00, and CAIP gives 11,00 again, not a running 14,00.
    void navigationChangesItemsAndCostTogether()
    {
        auto [app, window] = desk_.parts();
        click(window, "BitBtnProximo");
        QCOMPARE(boxText(window, "DBEdit1"), QString("SUCO"));
        QCOMPARE(box<QTableView>(window, "DBGrid1")->model()->rowCount(), 1);
        QCOMPARE(cost(window), QString("        3,00"));
        click(window, "BitBtnPrimeiro");
        QCOMPARE(cost(window), QString("       11,00"));
    }

    // Enter moves from box to box and finally presses the focused button. The focus is checked
    // before typing because typeOnFocus writes into whatever widget has it.
    void newKitByKeyboard()
    {
        auto [app, window] = desk_.parts();
        click(window, "BtnNovoKit");
        QVERIFY(box<QWidget>(window, "PanelNovo")->isVisible());
        QCOMPARE(focusedName(), QString("Edit4"));
        QCOMPARE(boxText(window, "Edit6"), QString("0"));
        QCOMPARE(cost(window), QString("        0,00"));
        typeOnFocus("alm001");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit5"));
        typeOnFocus("prato do dia");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit6"));
        // The backspace removes the "0" the box starts with, leaving 32.5 to be saved.
        typeOnFocus("\b32.5");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BtnConfirmar"));
        pressEnterOnFocus();

        // Code and name were typed in small letters and are stored in capitals.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITMASTER WHERE CODIGO = 'ALM001' AND NOME = 'PRATO DO DIA' "
                            "AND VALOT = 32.5"), 1);
        QVERIFY(!box<QWidget>(window, "PanelNovo")->isVisible());
        // The new kit becomes the current one, with no items and no cost, ready for its name to be
        // edited.
        QCOMPARE(boxText(window, "DBEdit1"), QString("ALM001"));
        QCOMPARE(box<QTableView>(window, "DBGrid1")->model()->rowCount(), 0);
        QCOMPARE(cost(window), QString("        0,00"));
        QCOMPARE(focusedName(), QString("DBEdit2"));
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("DBEdit3"));
    }

    // "suco" clashes with SUCO although typed in small letters. The refusal also closes the panel.
    void duplicateCodeCreatesNothing()
    {
        auto [app, window] = desk_.parts();
        click(window, "BtnNovoKit");
        typeInto(window, "Edit4", "suco");
        typeInto(window, "Edit5", "OUTRO SUCO");
        click(window, "BtnConfirmar");
        QCOMPARE(app.dialogs.messages(), QStringList{"  Codigo ja em Uso....  "});
        QVERIFY(!box<QWidget>(window, "PanelNovo")->isVisible());
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITMASTER"), 2);
        // The total alone would not notice the existing SUCO being renamed; this count does.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITMASTER WHERE NOME = 'OUTRO SUCO'"), 0);
    }

    // A code of spaces counts as empty: confirming it keeps the panel open without a message.
    // Returning drops even a usable code.
    void emptyCodeOrReturnCreatesNothing()
    {
        auto [app, window] = desk_.parts();
        click(window, "BtnNovoKit");
        typeInto(window, "Edit4", "   ");
        click(window, "BtnConfirmar");
        QVERIFY(box<QWidget>(window, "PanelNovo")->isVisible());
        typeInto(window, "Edit4", "NOVO");
        click(window, "BtnRetornar");
        QVERIFY(!box<QWidget>(window, "PanelNovo")->isVisible());
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITMASTER"), 2);
        QVERIFY(app.dialogs.shown.empty());
    }

    void itemAddedByKeyboard()
    {
        auto [app, window] = desk_.parts();
        // The last kit is SUCO, so the item joins the kit that holds only LIMAO.
        click(window, "BitBtnUltimo");
        click(window, "BtnNovoProd");
        QCOMPARE(focusedName(), QString("Edit1"));
        typeOnFocus("12");
        // Enter pads "12" to the six digits of a product code, fills in the name and skips over
        // the name box to the quantity.
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("Edit3"));
        QCOMPARE(boxText(window, "Edit1"), QString("000012"));
        QCOMPARE(boxText(window, "Edit2"), QString("ACUCAR REFINADO UNIAO PACOTE 1KG"));
        typeOnFocus("0.25");
        pressEnterOnFocus();
        QCOMPARE(focusedName(), QString("BtnConfirma"));
        pressEnterOnFocus();

        // The name is cut to the item's 20 characters.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITPROD WHERE CODIGO = 'SUCO' AND CODPROD = '000012' "
                            "AND NOME = 'ACUCAR REFINADO UNIA' AND QUANT = 0.25"), 1);
        QCOMPARE(box<QTableView>(window, "DBGrid1")->model()->rowCount(), 2);
        // 1 x 3,00 for LIMAO plus 0,25 x 4,00 for the sugar.
        QCOMPARE(cost(window), QString("        4,00"));
        for (const char* name : {"Edit1", "Edit2", "Edit3"})
            QVERIFY(boxText(window, name).isEmpty());
        QVERIFY(app.dialogs.shown.empty());
    }

    // The code is padded to 000077 even though no product has it, and the focus stays so that it
    // can be corrected.
    void unknownProductKeepsTheFocus()
    {
        auto [app, window] = desk_.parts();
        click(window, "BtnNovoProd");
        typeOnFocus("77");
        pressEnterOnFocus();
        QCOMPARE(app.dialogs.messages(), QStringList{kNotFound});
        QCOMPARE(focusedName(), QString("Edit1"));
        QCOMPARE(boxText(window, "Edit1"), QString("000077"));
        // Neither an empty code nor a quantity that is not a number adds an item.
        typeInto(window, "Edit1", "");
        typeInto(window, "Edit3", "2");
        click(window, "BtnConfirma");
        typeInto(window, "Edit1", "000001");
        typeInto(window, "Edit3", "x");
        click(window, "BtnConfirma");
        // Still the three items of addShop: two in CAIP and one in SUCO.
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITPROD"), 3);
    }

    void productSearchFillsTheCode()
    {
        auto [app, window] = desk_.parts();
        // The search hands back the product under its cursor: the second in table order.
        app.dialogs.onWindow([](QDialog& search) {
            QVERIFY(showActive(search));
            clickCell(box<QTableView>(search, "DBGrid1"), 1);
        });
        click(window, "SpeedButton1");
        QCOMPARE(boxText(window, "Edit1"), QString("000002"));
        QCOMPARE(boxText(window, "Edit2"), QString("CACHACA"));
        // Asks the window for its own focus widget, which holds even if the window is not active
        // again after the search closes.
        QCOMPARE(window.focusWidget()->objectName(), QString("Edit3"));
    }

    // The first try is answered No and must leave all three items in place.
    void deletingAnItemAsksFirst()
    {
        auto [app, window] = desk_.parts();
        app.dialogs.answerNo();
        click(window, "BtnExcluirProd");
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITPROD"), 3);
        QCOMPARE(app.dialogs.shown.back().title, QString("Excluir"));
        QCOMPARE(app.dialogs.questions(), QStringList{kDelete});
        // Row 1 is CACHACA. Picking a row other than the first shows that the current row is the
        // one deleted, which leaves 2 x 3,00 = 6,00.
        clickCell(box<QTableView>(window, "DBGrid1"), 1);
        app.dialogs.answerYes();
        click(window, "BtnExcluirProd");
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITPROD WHERE CODIGO = 'CAIP'"), 1);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITPROD WHERE CODPROD = '000002'"), 0);
        QCOMPARE(cost(window), QString("        6,00"));
    }

    // Both kits hold LIMAO, so a deletion that went by product instead of by kit code would also
    // empty SUCO.
    void deletingAKitRemovesOnlyItsItems()
    {
        auto [app, window] = desk_.parts();
        app.dialogs.answerNo();
        click(window, "BtnExcluirKit");
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITMASTER"), 2);
        app.dialogs.answerYes();
        click(window, "BtnExcluirKit");
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITMASTER"), 1);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITPROD WHERE CODIGO = 'CAIP'"), 0);
        QCOMPARE(count(app, "SELECT COUNT(*) FROM KITPROD WHERE CODIGO = 'SUCO'"), 1);
        // The remaining kit becomes current, and its items and cost are shown without any further
        // navigation.
        QCOMPARE(boxText(window, "DBEdit1"), QString("SUCO"));
        QCOMPARE(box<QTableView>(window, "DBGrid1")->model()->rowCount(), 1);
        QCOMPARE(cost(window), QString("        3,00"));
    }

    // The viewer can be left in two ways, by typing a character or with its button, and both must
    // lead to the same result.
    void viewerMakesItsRowCurrent_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a character") << "key";
        QTest::newRow("Retorna") << "button";
    }

    void viewerMakesItsRowCurrent()
    {
        QFETCH(QString, how);
        auto [app, window] = desk_.parts();
        // Starts false so that the test also fails if the viewer never opens and the handler never
        // runs.
        bool closed = false;
        app.dialogs.onWindow([&](QDialog& viewer) {
            QCOMPARE(viewer.windowTitle(), QString(".: Ver Kits / Composições:."));
            QVERIFY(showActive(viewer));
            auto* grid = box<QTableView>(viewer, "DBGrid1");
            QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("Valor"));
            clickCell(grid, 1);
            if (how == "key")
                typeOnFocus("a");
            else
                click(viewer, "BitBtn1");
            // Read inside the handler, while the viewer still exists.
            closed = !viewer.isVisible();
        });
        chooseMenuItem(window, "&A-Visualizar Arquivos");
        QVERIFY(closed);
        // Row 1 of the viewer is SUCO; the window was on CAIP before.
        QCOMPARE(boxText(window, "DBEdit1"), QString("SUCO"));
        QCOMPARE(cost(window), QString("        3,00"));
    }

    // Quantities are printed with eight decimals and amounts with two.
    void technicalSheetOfTheCurrentKit()
    {
        auto [app, window] = desk_.parts();
        const QStringList texts = previewTexts(app, window, "&B-Imprimir Composição");
        QVERIFY(texts.contains("FICHA TÉCNICA"));
        QCOMPARE(after(texts, "EMPRESA"), QString("BAR DO ZE"));
        QCOMPARE(after(texts, "Produto"), QString("CAIP / CAIPIRINHA"));
        QCOMPARE(after(texts, "LIMAO"), QString("2,00000000"));
        QCOMPARE(after(texts, "CACHACA"), QString("0,50000000"));
        // The line costs: 2 x 3,00 for LIMAO and 0,5 x 10,00 for CACHACA.
        QVERIFY(texts.contains("6,00"));
        QVERIFY(texts.contains("5,00"));
        QCOMPARE(after(texts, "TOTAL GERAL"), QString("11,00"));
        // The value stored with the kit, not the sum of the lines above.
        QCOMPARE(after(texts, "Custo Total"), QString("25,00"));
        // A second preview shows the same totals.
        const QStringList again = previewTexts(app, window, "&B-Imprimir Composição");
        // A total carried over from the first preview would read 22,00.
        QCOMPARE(after(again, "TOTAL GERAL"), QString("11,00"));
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    void kitListInNameOrder()
    {
        // The kit is added while the window is closed, so that the window finds it on opening. ABC
        // comes first by code but ZEBRA last by name, which tells the two orders apart.
        desk_.close();
        addKit(desk_.app(), "ABC", "ZEBRA", 1);
        QVERIFY(desk_.open());
        auto [app, window] = desk_.parts();
        const QStringList texts = previewTexts(app, window, "&A-Relatorios dos Kits");
        QVERIFY(texts.contains("RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS"));
        const int caip = texts.indexOf("CAIPIRINHA");
        const int suco = texts.indexOf("SUCO DE LIMAO");
        const int zebra = texts.indexOf("ZEBRA");
        // indexOf gives -1 for a missing text, so a first index of at least 0 and two strict
        // increases also prove that all three names are there.
        QVERIFY(caip >= 0 && suco > caip && zebra > suco);
        QCOMPARE(after(texts, "CAIPIRINHA"), QString("25,00"));
        // The window keeps the name order and shows the cost again.
        click(window, "BitBtnUltimo");
        QCOMPARE(boxText(window, "DBEdit1"), QString("ABC"));
        QCOMPARE(cost(window), QString("        0,00"));
    }

    // Moving to another kit saves the edit in capitals, while leaving by the menu drops the one
    // still pending, so SUCO keeps its name.
    void nameChangeIsSavedOnMoving()
    {
        auto [app, window] = desk_.parts();
        typeInto(window, "DBEdit2", "caipirinha de vodka");
        click(window, "BitBtnProximo");
        typeInto(window, "DBEdit2", "descartado");
        chooseMenuItem(window, "&Z-Sair do Kits");
        QVERIFY(!window.isVisible());
        desk_.close();
        QCOMPARE(app.scalar("SELECT NOME FROM KITMASTER WHERE CODIGO = 'CAIP'").toString(), QString("CAIPIRINHA DE VODKA"));
        QCOMPARE(app.scalar("SELECT NOME FROM KITMASTER WHERE CODIGO = 'SUCO'").toString(), QString("SUCO DE LIMAO"));
        // Closing the window must also close the two tables, which belong to the application and
        // outlive it.
        QVERIFY(!app.tables.TabkitMaster().isOpen());
        QVERIFY(!app.tables.TabKitProd().isOpen());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
ZELMAR_TEST_MAIN(KitWindowTest)
#include "tst_kit_window.moc"
