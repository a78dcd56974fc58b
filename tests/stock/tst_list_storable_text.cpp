// A character the database cannot hold is refused in the history box of the receipt and the issue, naming
// the box; the rest of the text is kept and reaches the ledger rows.
#include "stock/UnitNFEntrada.h"
#include "stock/UnitNFSaida.h"
#include "support/ProductRows.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QClipboard>

#include <functional>

using namespace zelmar;
using namespace zelmar::test;

using WindowMaker = std::function<std::unique_ptr<QWidget>(TestApp&)>;
// Lets the function type be a test data column. The macro has to stand outside any namespace and
// before the first addColumn that uses the type.
Q_DECLARE_METATYPE(WindowMaker)

class ListStorableTextTest : public QObject {
    Q_OBJECT

private slots:
    void pastedTextKeepsWhatTheDatabaseHolds_data()
    {
        QTest::addColumn<WindowMaker>("open");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("history");
        // The lambda is wrapped in WindowMaker explicitly because the streamed type must match the
        // column type. The receipt stores the history in upper case.
        QTest::newRow("receipt") << WindowMaker([](TestApp& app) -> std::unique_ptr<QWidget> {
            return std::make_unique<TFormNFEntrada>(app.context);
        }) << "Pedido/Obs"
                                 << "NF: OBS:SÃO 1 2";
        // The issue keeps the case as pasted, hence São here and SÃO in the row above.
        QTest::newRow("issue") << WindowMaker([](TestApp& app) -> std::unique_ptr<QWidget> {
            return std::make_unique<TFormNFSaida>(app.context);
        }) << "Histórico"
                               << " OBS:São 1 2";
    }
    void pastedTextKeepsWhatTheDatabaseHolds()
    {
        QFETCH(WindowMaker, open);
        QFETCH(QString, label);
        QFETCH(QString, history);
        TestApp app;
        addProduct(app, {{"CODIGO", "000001"}, {"NOME", "ARROZ"}, {"ESTGERAL", 0.0}});
        auto window = open(app);
        QVERIFY(showActive(*window));
        // A decomposed "São" as copied from a web page, and an emoji.
        QApplication::clipboard()->setText(QString::fromUtf8("Sa\xCC\x83o 1 \xF0\x9F\x98\x80"
                                                             "2"));
        // The literal above is split before the 2 so that the digit is not read as part of the hex
        // escape.
        box(*window, "Edit2")->setFocus(Qt::MouseFocusReason);
        pressKeyOnFocus(Qt::Key_V, Qt::ControlModifier);
        // Lets queued events run before the notices are counted.
        QCoreApplication::processEvents();
        // One notice for the whole paste: the emoji is refused, while the letter with its separate
        // combining tilde is accepted.
        QCOMPARE(app.dialogs.notices().size(), 1);
        QVERIFY2(app.dialogs.notices().first().contains(QString("O campo \"%1\" não aceita o caractere").arg(label)),
                 qPrintable(app.dialogs.notices().first()));

        typeInto(*window, "Edit1", "1");
        pressEnterOnFocus();
        typeInto(*window, "Edit3", "2");
        click(*window, "BitBtn1");
        click(*window, "BitBtn3");
        // Still the one notice from the paste: adding the item and confirming the document raise
        // no other.
        QCOMPARE(app.dialogs.notices().size(), 1);
        QVERIFY(app.dialogs.errors().isEmpty());
        // The 2 that followed the emoji is kept, so the refusal drops one character and not the
        // remainder of the text.
        QCOMPARE(app.scalar("SELECT HISTORICO FROM ESTFIC WHERE CODIGO = '000001'").toString(), history);
    }
};

ZELMAR_TEST_MAIN(ListStorableTextTest)
#include "tst_list_storable_text.moc"
