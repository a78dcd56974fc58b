/*
 * Runs the client and supplier searches as a calling window does, with a handler playing the
 * operator, and compares the code handed back with the row under the cursor. Clients are listed by
 * code and suppliers by name, so the same typing can end on different rows. QVERIFY and QCOMPARE
 * return only from the function they stand in, here often the handler, so what the test needs
 * later is kept in variables outside it and checked once the search has returned.
 */
#include "registers/UnitBusca.h"
#include "registers/UnitBuscaFor.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"
#include "support/WindowDriver.h"

#include <QTableView>

#include <functional>
#include <optional>

using namespace zelmar;
using namespace zelmar::test;

namespace {

enum class Party { Client, Supplier };

// Runs the search as a window that wants a client or supplier does; `answer` is the operator at it.
std::optional<int> pick(Party party, TestApp& app, std::function<void(QDialog&)> answer)
{
    // Set before the search starts, since the call below returns only with the search's result and
    // leaves no later moment to act as the operator.
    app.dialogs.onWindow(std::move(answer));
    return party == Party::Client ? pickClient(app.context, nullptr) : pickSupplier(app.context, nullptr);
}

// Code order and name order differ, and one name is in small letters.
void addNames(TestApp& app, Party party)
{
    // A table name cannot be bound as an SQL parameter, so it is put into the text, while the
    // row's values are bound.
    const QString table = party == Party::Client ? "CLIENTES" : "FORNECEDOR";
    const QList<std::pair<int, QString>> rows{{1, "jonas"}, {2, "MARIA"}, {3, "JOSE"}, {4, "JOAO"}, {5, "ANTONIO"}};
    for (const auto& [code, name] : rows)
        app.exec(QString("INSERT INTO %1 (ID, CODIGO, NOME, CNPJ) VALUES (:ID, :C, :N, '1')").arg(table),
                 {{"ID", code}, {"C", code}, {"N", name}});
}

int codeUnderCursor(const QDialog& search)
{
    auto* grid = box<QTableView>(search, "DBGrid1");
    return grid->model()->index(grid->currentIndex().row(), 0).data().toInt();
}

} // namespace

// Needed for Party to be a test data column. The macro has to stand at global scope, after the
// enum and before its first use in addColumn.
Q_DECLARE_METATYPE(Party)

class SearchesTest : public QObject {
    Q_OBJECT

private slots:
    void typingMovesToTheFirstMatchingName_data()
    {
        QTest::addColumn<Party>("party");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code");
        // By code, jonas (1) is passed over because the typed text turns to capitals and the match
        // minds the case, so JOSE (3) comes first. By name, JOAO (4) stands before JOSE.
        QTest::newRow("client in code order") << Party::Client << "jo" << 3;
        QTest::newRow("supplier in name order") << Party::Supplier << "jo" << 4;
        // "jo" has already moved the cursor when the z arrives; as nothing fits JOZ, the cursor
        // stays there.
        QTest::newRow("client, no name goes on") << Party::Client << "joz" << 3;
        QTest::newRow("supplier, no name goes on") << Party::Supplier << "joz" << 4;
        // With no fit from the first letter on, the cursor stays on the first row: 1 by code, and
        // 5, ANTONIO, by name.
        QTest::newRow("client, no name at all") << Party::Client << "x" << 1;
        QTest::newRow("supplier, no name at all") << Party::Supplier << "x" << 5;
    }
    void typingMovesToTheFirstMatchingName()
    {
        QFETCH(Party, party);
        QFETCH(QString, typed);
        QFETCH(int, code);
        TestApp app;
        addNames(app, party);
        // Stays false if a check in the handler fails and returns early, so the test cannot go on
        // as if the search had closed.
        bool closed = false;
        const std::optional<int> picked = pick(party, app, [&](QDialog& search) {
            QVERIFY(showActive(search));
            QLineEdit* digite = box(search, "Edit1");
            QCOMPARE(QApplication::focusWidget(), digite);
            // The box starts with one space, which the first letter must replace: "jo" has to read
            // "JO" with no space before it.
            QCOMPARE(digite->text(), " ");
            typeOnFocus(typed);
            QCOMPARE(digite->text(), typed.toUpper());
            QCOMPARE(codeUnderCursor(search), code);
            pressEnterOnFocus();
            closed = !search.isVisible() && search.result() == QDialog::Accepted;
        });
        QVERIFY(closed);
        QVERIFY(picked);
        QCOMPARE(*picked, code);
    }

    void closingHandsBackTheRowUnderTheCursor_data()
    {
        QTest::addColumn<Party>("party");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("client, Enter in the grid") << Party::Client << "enter" << true;
        QTest::newRow("supplier, Enter in the grid") << Party::Supplier << "enter" << true;
        QTest::newRow("supplier, double click") << Party::Supplier << "double click" << true;
        // The two searches differ here: a double click closes the supplier search but leaves the
        // client search open.
        QTest::newRow("client, double click") << Party::Client << "double click" << false;
        QTest::newRow("client, Esc") << Party::Client << "esc" << true;
        QTest::newRow("supplier, Esc") << Party::Supplier << "esc" << true;
    }
    void closingHandsBackTheRowUnderTheCursor()
    {
        QFETCH(Party, party);
        QFETCH(QString, how);
        QFETCH(bool, closes);
        TestApp app;
        addNames(app, party);
        int highlighted = 0;
        bool visible = false;
        bool pickedWhileOpen = false;
        const std::optional<int> picked = pick(party, app, [&](QDialog& search) {
            QVERIFY(showActive(search));
            auto* grid = box<QTableView>(search, "DBGrid1");
            grid->setFocus();
            // Leaves the first row, so a search that handed back its first row regardless of the
            // cursor would be caught.
            pressKeyOnFocus(Qt::Key_Down);
            highlighted = codeUnderCursor(search);
            if (how == "enter") {
                pressEnterOnFocus();
            } else if (how == "esc") {
                pressKeyOnFocus(Qt::Key_Escape);
            } else {
                // The click goes to the viewport, in whose coordinates visualRect gives the cell,
                // and lands on the row the cursor is already on.
                const QRect cell = grid->visualRect(grid->currentIndex());
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            }
            visible = search.isVisible();
            auto* partySearch = qobject_cast<PartySearch*>(&search);
            QVERIFY(partySearch);
            // pick() is asked only while the search is still visible, which of these cases is the
            // client's double click; for the others the && stops at false.
            pickedWhileOpen = visible && partySearch->pick();
        });
        QCOMPARE(visible, !closes);
        // Nothing is picked while the search is open; the row it closes on is, however it closes.
        QVERIFY(!pickedWhileOpen);
        QVERIFY(picked);
        QCOMPARE(*picked, highlighted);
    }

    void emptyTableHandsBackNoCode_data()
    {
        QTest::addColumn<Party>("party");
        QTest::newRow("client") << Party::Client;
        QTest::newRow("supplier") << Party::Supplier;
    }
    void emptyTableHandsBackNoCode()
    {
        QFETCH(Party, party);
        TestApp app;
        // With no rows, typing and Enter must still end the search, with an empty optional and no
        // error message.
        const std::optional<int> picked = pick(party, app, [](QDialog& search) {
            QVERIFY(showActive(search));
            typeOnFocus("A");
            pressEnterOnFocus();
        });
        QVERIFY(!picked);
        QVERIFY(app.dialogs.errors().isEmpty());
    }
};

ZELMAR_TEST_MAIN(SearchesTest)
#include "tst_searches.moc"
