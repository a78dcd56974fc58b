#include "registers/UnitBusca.h"
#include "registers/UnitBuscaFor.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QTableView>

#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

enum class Party { Client, Supplier };

std::unique_ptr<PartySearch> openSearch(Party party, TestApp& app)
{
    if (party == Party::Client)
        return std::make_unique<TFormBusca>(app.context);
    return std::make_unique<TFormBuscaFor>(app.context);
}

// Code order and name order differ, and one name is in small letters.
void addNames(TestApp& app, Party party)
{
    const QString table = party == Party::Client ? "CLIENTES" : "FORNECEDOR";
    const QList<std::pair<int, QString>> rows{{1, "jonas"}, {2, "MARIA"}, {3, "JOSE"}, {4, "JOAO"}, {5, "ANTONIO"}};
    for (const auto& [code, name] : rows)
        app.exec(QString("INSERT INTO %1 (ID, CODIGO, NOME, CNPJ) VALUES (:ID, :C, :N, '1')").arg(table),
                 {{"ID", code}, {"C", code}, {"N", name}});
}

QString codeUnderCursor(PartySearch& search)
{
    auto* grid = box<QTableView>(search, "DBGrid1");
    return grid->model()->index(grid->currentIndex().row(), 0).data().toString();
}

} // namespace

Q_DECLARE_METATYPE(Party)

class SearchesTest : public QObject {
    Q_OBJECT

private slots:
    void typingMovesToTheFirstMatchingName_data()
    {
        QTest::addColumn<Party>("party");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::newRow("client in code order") << Party::Client << "jo" << "3";
        QTest::newRow("supplier in name order") << Party::Supplier << "jo" << "4";
        QTest::newRow("client, no name goes on") << Party::Client << "joz" << "3";
        QTest::newRow("supplier, no name goes on") << Party::Supplier << "joz" << "4";
        QTest::newRow("client, no name at all") << Party::Client << "x" << "1";
        QTest::newRow("supplier, no name at all") << Party::Supplier << "x" << "5";
    }
    void typingMovesToTheFirstMatchingName()
    {
        QFETCH(Party, party);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        TestApp app;
        addNames(app, party);
        auto search = openSearch(party, app);
        QVERIFY(showActive(*search));
        QLineEdit* digite = box(*search, "Edit1");
        QCOMPARE(QApplication::focusWidget(), digite);
        QCOMPARE(digite->text(), " ");
        typeOnFocus(typed);
        QCOMPARE(digite->text(), typed.toUpper());
        QCOMPARE(codeUnderCursor(*search), code);
        pressEnterOnFocus();
        QCOMPARE(search->result(), int(QDialog::Accepted));
        QCOMPARE(app.context.session.selectedCode, code);
    }

    void closingHandsBackTheRowUnderTheCursor_data()
    {
        QTest::addColumn<Party>("party");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("client, Enter in the grid") << Party::Client << "enter" << true;
        QTest::newRow("supplier, Enter in the grid") << Party::Supplier << "enter" << true;
        QTest::newRow("supplier, double click") << Party::Supplier << "double click" << true;
        QTest::newRow("client, double click") << Party::Client << "double click" << false;
    }
    void closingHandsBackTheRowUnderTheCursor()
    {
        QFETCH(Party, party);
        QFETCH(QString, how);
        QFETCH(bool, closes);
        TestApp app;
        addNames(app, party);
        app.context.session.selectedCode = "earlier pick";
        auto search = openSearch(party, app);
        QVERIFY(showActive(*search));
        auto* grid = box<QTableView>(*search, "DBGrid1");
        grid->setFocus();
        pressKeyOnFocus(Qt::Key_Down);
        const QString highlighted = codeUnderCursor(*search);
        if (how == "enter") {
            pressEnterOnFocus();
        } else {
            const QRect cell = grid->visualRect(grid->currentIndex());
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QCOMPARE(search->isVisible(), !closes);
        QCOMPARE(app.context.session.selectedCode, closes ? highlighted : "earlier pick");
    }

    void emptyTableHandsBackNoCode()
    {
        TestApp app;
        app.context.session.selectedCode = "7";
        TFormBuscaFor search(app.context);
        QTest::keyClicks(box(search, "Edit1"), "A");
        QTest::keyClick(box(search, "Edit1"), Qt::Key_Return);
        QCOMPARE(app.context.session.selectedCode, QString());
        QVERIFY(app.dialogs.errors().isEmpty());
    }
};

ZELMAR_TEST_MAIN(SearchesTest)
#include "tst_searches.moc"
