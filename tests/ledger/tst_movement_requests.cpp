/*
 * Checks how what is typed for a stock movement becomes a product posting request, a kit movement
 * or the text of a log line. The same typed inputs go through each conversion with a different
 * direction, where "0" is an exit and both "1" and a blank are entries. None of it needs a
 * database.
 */
#include "ledger/MovementRequests.h"
#include "support/TestMain.h"

using namespace zelmar;

namespace {

// Quantity, cost, supplier, cost centre and client all have different values, so a field filled
// from the wrong box shows up in the comparisons.
MovementInputs inputs(const QString& direction)
{
    return {"000012", QDate(2026, 12, 18), "VENDA BALCAO", direction, 4, 2.5, 7, 3, 45};
}

} // namespace

Q_DECLARE_METATYPE(PostingKind)

class MovementRequestsTest : public QObject {
    Q_OBJECT

private slots:
    void productMovement_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<PostingKind>("kind");
        QTest::addColumn<bool>("links");
        QTest::newRow("entry") << "1" << PostingKind::Entry << true;
        QTest::newRow("exit") << "0" << PostingKind::Exit << false;
        // The one case where kind and link part ways: a blank direction posts as an entry, but
        // linksSupplier accepts only an explicit "1" among the values tried.
        QTest::newRow("blank direction is an entry without link") << "" << PostingKind::Entry << false;
    }

    void productMovement()
    {
        QFETCH(QString, direction);
        QFETCH(PostingKind, kind);
        QFETCH(bool, links);
        // The qualification is needed because this slot has the same name and would hide the
        // function.
        const PostingRequest request = zelmar::productMovement(inputs(direction));
        QCOMPARE(request.kind, kind);
        QCOMPARE(request.productCode, QString("000012"));
        QCOMPARE(request.date, std::optional<QDate>(QDate(2026, 12, 18)));
        QCOMPARE(request.history, QString("VENDA BALCAO"));
        QCOMPARE(request.quantity, 4.0);
        QCOMPARE(request.unitCost, std::optional<double>(2.5));
        QCOMPARE(request.client, std::optional<int>(45));
        const bool entry = kind == PostingKind::Entry;
        // Only one of the two parties is kept: supplier 7 on an entry, cost centre 3 on an exit.
        // The client goes with both.
        QCOMPARE(request.supplier, entry ? std::optional<int>(7) : std::nullopt);
        QCOMPARE(request.costCentre, entry ? std::nullopt : std::optional<int>(3));
        QVERIFY(!request.document);
        QCOMPARE(linksSupplier(direction), links);
    }

    void kitMovementCarriesTheBoxes_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("entry");
        QTest::newRow("kit exit") << "0" << false;
        QTest::newRow("kit entry") << "1" << true;
        QTest::newRow("blank direction is an entry") << "" << true;
    }

    void kitMovementCarriesTheBoxes()
    {
        QFETCH(QString, direction);
        QFETCH(bool, entry);
        MovementInputs typed = inputs(direction);
        typed.code = "CAIP";
        // Unlike a product's request, a kit movement keeps supplier, cost centre and client in
        // either direction. The choice between them is made later, when its component postings are
        // built.
        const KitMovement kit = kitMovement(typed, "[KIT] CAIPIRINHA", "TESSINA");
        QCOMPARE(kit.kitCode, QString("CAIP"));
        QCOMPARE(kit.entry, entry);
        QCOMPARE(kit.quantity, 4.0);
        QCOMPARE(kit.date, std::optional<QDate>(QDate(2026, 12, 18)));
        QCOMPARE(kit.history, QString("VENDA BALCAO"));
        QCOMPARE(kit.supplier, 7);
        QCOMPARE(kit.costCentre, 3);
        QCOMPARE(kit.client, 45);
        QCOMPARE(kit.name, QString("[KIT] CAIPIRINHA"));
        QCOMPARE(kit.operatorName, QString("TESSINA"));
    }

    void kitCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<QString>>("kit");
        // Only a slash in first place marks a kit, and blanks around the code after it are
        // dropped. A lone slash is still a kit, with an empty code, so callers must tell that
        // apart from no value at all, which means a product.
        QTest::newRow("kit") << "/CAIP" << std::optional<QString>("CAIP");
        QTest::newRow("kit code with blanks") << "/ CAIP " << std::optional<QString>("CAIP");
        QTest::newRow("the slash alone") << "/" << std::optional<QString>("");
        QTest::newRow("product") << "000012" << std::optional<QString>();
        QTest::newRow("slash inside a product code") << "12/3" << std::optional<QString>();
    }
    void kitCodes()
    {
        QFETCH(QString, code);
        QFETCH(std::optional<QString>, kit);
        QCOMPARE(kitCodeIn(code), kit);
    }

    void logTexts_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("text");
        QTest::newRow("entry") << "1" << "5" << "Movimentou Produdo Entrada Qt 5 ARROZ";
        QTest::newRow("exit") << "0" << "2,5" << "Movimentou Produdo Saida Qt 2,5 ARROZ";
        // 2 * 0.75 is 1.5, which componentQuantity writes as 1,500.
        QTest::newRow("kit component, three decimals") << "0" << componentQuantity(2 * 0.75)
                                                       << "Movimentou Produdo Saida Qt 1,500 ARROZ";
    }

    void logTexts()
    {
        QFETCH(QString, direction);
        QFETCH(QString, quantity);
        QFETCH(QString, text);
        // The text is built in two steps: quantityText joins the direction's word and the
        // quantity, which goes in as it was typed, and movementLogText puts the fixed opening
        // before it and the product's name after it.
        QCOMPARE(movementLogText(quantityText(direction, quantity), "ARROZ"), text);
    }
};

ZELMAR_TEST_MAIN(MovementRequestsTest)
#include "tst_movement_requests.moc"
