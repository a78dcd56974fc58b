// The issue order's texts from the issue window's header.
#include "stock/IssueOrderLayout.h"
#include "support/TestMain.h"

using namespace zelmar;
using namespace zelmar::reports;

// Both data rows make the same call and differ only in the client name, so whatever changes
// between them comes from that name alone.
class IssueOrderTextsTest : public QObject {
    Q_OBJECT

private slots:
    void textsOfTheHeader_data()
    {
        // QFETCH must name exactly this type, optional included, because the test data is looked
        // up by type as well as by column name.
        QTest::addColumn<std::optional<QString>>("clientName");
        QTest::addColumn<QString>("clientLine");
        QTest::addColumn<QString>("secondSignature");
        QTest::newRow("registered client") << std::optional<QString>("PADARIA BOM PAO") << "CLIENTE: 45 PADARIA BOM PAO"
                                           << "PADARIA BOM PAO";
        // The code " 45" is still passed in this row, yet the line is a bare "CLIENTE": the
        // missing name decides, not the code.
        QTest::newRow("no client") << std::optional<QString>() << "CLIENTE"
                                   << "Almoxarife";
    }
    void textsOfTheHeader()
    {
        QFETCH(std::optional<QString>, clientName);
        QFETCH(QString, clientLine);
        QFETCH(QString, secondSignature);
        // " 3 " and " 45" are padded on purpose: the expected lines hold them trimmed, as "C
        // CUSTO: 3 COZINHA" and "CLIENTE: 45 PADARIA BOM PAO".
        const IssueOrderTexts texts = issueOrderTexts({.costCentre = " 3 ",
                                                       .costCentreName = "COZINHA",
                                                       .history = "FESTA",
                                                       .document = "120",
                                                       .order = "9",
                                                       .client = " 45",
                                                       .clientName = clientName,
                                                       .printed = QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7))});
        QCOMPARE(texts.costCentreLine, QString("C CUSTO: 3 COZINHA"));
        QCOMPARE(texts.observationLine, QString("FESTA  Doc:120 Pedido:9"));
        // 9:05:07 shows the zero padding of the hour, and the year keeps two digits.
        QCOMPARE(texts.dateLine, QString("DATA:18/12/26 Hora:09:05:07"));
        QCOMPARE(texts.clientLine, clientLine);
        QCOMPARE(texts.secondSignature, secondSignature);
        QCOMPARE(texts.title, QString("ORDEM DE SAIDA DE MERCADORIA"));
    }
};

ZELMAR_TEST_MAIN(IssueOrderTextsTest)
#include "tst_issue_order_texts.moc"
