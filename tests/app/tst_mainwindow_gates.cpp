/*
 * Checks who may run the commands of the main window, in two ways. The first logs an operator in,
 * scripts the answer to the authorisation window, chooses a caption and looks at whether the
 * authorisation window, the command's window and the refusal message appeared. The second compares
 * the command table with the list of gated commands kept here, so that the right tested by a
 * command is the one the operator window shows under the same caption. Each data row gets its own
 * TestApp, so no authorisation or window count carries over between rows.
 */
#include "MainWindowFixtures.h"
#include "app/MainCommands.h"
#include "app/UnitManSen.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QSet>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Compared with whole messages, so the spaces on both sides count.
const QString kRefused = QStringLiteral("       Acesso não autorizado         ");

// Whether the command went past its gate: its window was opened.
bool ran(TestApp& app, const QString& command) { return windowsShown(app, command) == 1; }

// Has to be called before the command is chosen, since it only registers the handler that will
// press the button. It fits the next window to open, whichever that is.
void answerCancel(TestApp& app)
{
    app.dialogs.onWindow([](QDialog& window) { click(window, "BitBtn2"); });
}

// The commands a right gates, with the caption and check box of that right in the operator window.
struct GatedCommand {
    // Looked up with mainCommand() and also used as the name of the data row.
    const char* command;
    const char* caption;
    // Object name of the check box in TFormManSen whose text must equal the caption.
    const char* box;
};
// A new command gated by a right needs a row here, or rightsBelongToGatedCommands() fails. Several
// commands may share one right, as TFormProd and TFormLimpa do. The captions must match the
// program letter by letter, including their odd spellings.
const GatedCommand kGatedCommands[] = {
    {"TFormProd", "Acesso Cadastro de Produtos", "CheckBox1"},
    {"TFormLimpa", "Acesso Cadastro de Produtos", "CheckBox1"},
    {"TFormMovEst2", "Movimenta Estoque (Entrada/saida)", "CheckBox2"},
    {"TFormAltLan", "Movimenta Estoque (Entrada/saida)", "CheckBox2"},
    {"TFormEntrada", "Movimenta Estoque (Entrada/saida)", "CheckBox2"},
    {"TFormRelSai", "Movimenta Estoque (Entrada/saida)", "CheckBox2"},
    {"TFormContagem", "Movimenta Estoque (Entrada/saida)", "CheckBox2"},
    {"TFormImpRap", "Imprimir Balnço do Estoque", "CheckBox3"},
    {"TFormBalMen", "Imprimir Balnço do Estoque", "CheckBox3"},
    {"TFormEstFor", "Imprimir Balnço do Estoque", "CheckBox3"},
    {"TFormBalCen", "Imprimir Balnço do Estoque", "CheckBox3"},
    {"TFormBalCli", "Imprimir Balnço do Estoque", "CheckBox3"},
    {"TFormFicMov2", "Imprimir Ficha do Estoque", "CheckBox4"},
    {"TFormForne", "Cadastro Cli/fornec/Grupos..)", "CheckBox5"},
    {"TFormCliente", "Cadastro Cli/fornec/Grupos..)", "CheckBox5"},
    {"TFormTipos", "Cadastro Cli/fornec/Grupos..)", "CheckBox5"},
    {"TFormCCustos", "Cadastro Cli/fornec/Grupos..)", "CheckBox5"},
    {"TFormKit", "Cadastro de Kits", "CheckBox6"},
    {"TFormCompras", "Pedido de Compras", "CheckBox7"},
};

} // namespace

// Which operator may run which command of the main window, and who may authorise it.
class MainWindowGatesTest : public QObject {
    Q_OBJECT

private slots:
    void gates_data()
    {
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("authoriser"); // empty: the authorisation is cancelled
        // Whether the authorisation window must open. It is kept apart from the result, because a
        // command can be refused or run after asking.
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("runs");
        const QString balance = "&B-Balancete mensal p/mês";
        const QString passwords = "&G-Manutenção de Senha";
        const QString reset = "&L-Inicializar todos os arquivos  (Zerar)";
        // These rows try one command with each kind of answer: BAL passes on its own right, while
        // OPER has to ask and gets through only with an authoriser who holds that right. PROD
        // holds a different one, so naming PROD ends in the refusal.
        QTest::newRow("own right") << "BAL" << balance << "TFormBalMen" << "" << false << true;
        QTest::newRow("authorised by an operator with the right") << "OPER" << balance << "TFormBalMen" << "BAL" << true << true;
        QTest::newRow("authorisation cancelled") << "OPER" << balance << "TFormBalMen" << "" << true << false;
        QTest::newRow("authoriser without the right") << "OPER" << balance << "TFormBalMen" << "PROD" << true << false;
        // Being master does not stand in for a missing right: CHEFE can open the password window
        // for OPER below, but not this balance.
        QTest::newRow("master without the right") << "OPER" << balance << "TFormBalMen" << "CHEFE" << true << false;
        QTest::newRow("empty rights ask for the products") << "OPER" << "&A-Cadastro de Produtos" << "TFormProd" << "PROD"
                                                          << true << true;
        QTest::newRow("register with own right") << "TESSINA" << "&B-Cadastro de Fornecedor" << "TFormForne" << ""
                                                 << false << true;
        QTest::newRow("no gate") << "OPER" << "&G-Listagem Geral dos Produtos" << "TFormListGeral" << "" << false << true;
        QTest::newRow("picture button, own right") << "BAL" << "Relatorio do estoque" << "TFormImpRap" << "" << false << true;
        QTest::newRow("picture button, authorised") << "OPER" << "Composição de produtos" << "TFormKit" << "TESSINA"
                                                    << true << true;
        // The password window asks even TESSINA, who passes other gates without a question, and
        // takes only a master as authoriser.
        QTest::newRow("master cancels") << "TESSINA" << passwords << "TFormManSen" << "" << true << false;
        QTest::newRow("master authorises") << "OPER" << passwords << "TFormManSen" << "CHEFE" << true << true;
        QTest::newRow("authoriser not master") << "TESSINA" << passwords << "TFormManSen" << "BAL" << true << false;
        QTest::newRow("ledger correction authorised") << "OPER" << "&C-Altera Lançamento" << "TFormAltLan" << "TESSINA"
                                                      << true << true;
        QTest::newRow("ledger correction, authoriser without bit 2") << "OPER" << "&C-Altera Lançamento" << "TFormAltLan"
                                                                     << "BAL" << true << false;
        const QString count = "&S-Contagem e Ajuste de Estoque";
        QTest::newRow("stock count with own right") << "TESSINA" << count << "TFormContagem" << "" << false << true;
        QTest::newRow("stock count authorised") << "OPER" << count << "TFormContagem" << "TESSINA" << true << true;
        QTest::newRow("stock count, authoriser without bit 2") << "OPER" << count << "TFormContagem" << "BAL" << true
                                                               << false;
        // The reset asks although TESSINA opens other gated windows on her own rights; cancelling
        // therefore leaves it closed.
        QTest::newRow("reset asks whatever the rights") << "TESSINA" << reset << "TFormLimpa" << "" << true << false;
        QTest::newRow("reset authorised with bit 1") << "OPER" << reset << "TFormLimpa" << "PROD" << true << true;
        // CHEFE passes the password gate as master, yet is turned down here, because the reset
        // looks for the right and not for the master.
        QTest::newRow("reset authoriser without bit 1") << "TESSINA" << reset << "TFormLimpa" << "CHEFE" << true << false;
    }

    void gates()
    {
        QFETCH(QString, operatorName);
        QFETCH(QString, caption);
        QFETCH(QString, command);
        QFETCH(QString, authoriser);
        QFETCH(bool, asked);
        QFETCH(bool, runs);
        TestApp app;
        // Adds the operators named in the rows; TESSINA can log in without it, as other tests here
        // show.
        addStaff(app);
        auto form = logIn(app, operatorName);
        QVERIFY(form->loggedIn());
        // The answer must be registered before the command is chosen. Rows that expect no question
        // register none, and an unexpected one shows up in the count below.
        if (asked && authoriser.isEmpty())
            answerCancel(app);
        else if (asked)
            answerAuthorisation(app, authoriser, passwordOf(authoriser));
        choose(*form, caption);

        // Checks both directions: a question that should have come and one that should not.
        QCOMPARE(windowsShown(app, "TFormAcessos"), asked ? 1 : 0);
        QCOMPARE(ran(app, command), runs);
        // The refusal must appear exactly when the command did not run. For example, the cancelled
        // row has runs false and so needs the message, while the row with the own right must not
        // have it.
        QCOMPARE(app.dialogs.messages().contains(kRefused), !runs);
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    void authorisationServesOneCommand()
    {
        TestApp app;
        addStaff(app);
        auto form = logIn(app, "OPER");
        answerAuthorisation(app, "BAL", passwordOf("BAL"));
        choose(*form, "&B-Balancete mensal p/mês");
        QVERIFY(ran(app, "TFormBalMen"));
        QVERIFY(app.dialogs.messages().isEmpty());
        // The second choice is answered with a cancel. Had the first authorisation been
        // remembered, no question would come, the count would stay at 1 and the balance would open
        // again.
        answerCancel(app);
        choose(*form, "&B-Balancete mensal p/mês");
        QCOMPARE(windowsShown(app, "TFormAcessos"), 2);
        // The list holds one refusal in all, since the authorised first run was checked to leave
        // none.
        QCOMPARE(app.dialogs.messages(), QStringList{kRefused});
        QVERIFY(ran(app, "TFormBalMen")); // opened once, by the first authorisation only
    }

    // A gated command tests the right that the operator window shows under the same caption, from one table.
    void commandRights_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("box");
        for (const GatedCommand& gated : kGatedCommands)
            QTest::newRow(gated.command) << QString::fromUtf8(gated.command) << QString::fromUtf8(gated.caption)
                                         << QString::fromUtf8(gated.box);
    }

    void commandRights()
    {
        QFETCH(QString, command);
        QFETCH(QString, caption);
        QFETCH(QString, box);
        const MainCommand& gated = mainCommand(command);
        // A failed check leaves the function here, so the right is not read below when there is
        // none.
        QVERIFY(gated.right.has_value());
        QCOMPARE(rightCaption(*gated.right), caption);
        TestApp app;
        // Built directly and not through its command, so no login or authorisation comes into it.
        TFormManSen window(app.context);
        QCOMPARE(button(window, box)->text(), caption);
    }

    // Only the commands gated by a right carry one, and every one of them is listed above.
    void rightsBelongToGatedCommands()
    {
        // Sets make order irrelevant. Comparing them for equality catches a command missing from
        // the list above as well as a listed one that has lost its right.
        QSet<QString> listed;
        for (const GatedCommand& gated : kGatedCommands)
            listed.insert(QString::fromUtf8(gated.command));
        QSet<QString> withRight;
        for (const MainCommand& command : mainCommands()) {
            const bool gatedByRight = command.gate == Gate::Right || command.gate == Gate::Authoriser;
            // Works both ways: a gated command without a right fails, and so does a right on a
            // command whose gate would not use it.
            QCOMPARE(command.right.has_value(), gatedByRight);
            if (command.right)
                withRight.insert(command.name);
        }
        QCOMPARE(withRight, listed);
    }

    void ungatedWindows_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("window");
        // Two menu items with different captions lead to the same help window, so each needs its
        // own row.
        QTest::newRow("help from the files menu") << "&B-Manual / Ajuda" << "TFormAjuda";
        QTest::newRow("help from the setup menu") << "&C-Ajuda / Manual" << "TFormAjuda";
        QTest::newRow("logo") << "&X-Altera o Logo da Empresa" << "TFormLogo";
        QTest::newRow("network set-up") << "&E-Setup Configura Rede (IP Servidor)" << "TFormSetupRede";
        QTest::newRow("system log") << "&D-Arquivo de Log do Sistema" << "TFormLogs";
        QTest::newRow("company") << "&D-Cadastro da Empresa" << "TFormEmpresa";
        QTest::newRow("supplier products") << "&J-Alterar Arq (Forne x Prod)" << "TFormforpro";
        QTest::newRow("spreadsheet export") << "&A-Exporta arquivo para Excel" << "TFormExpExcel";
        QTest::newRow("price update") << "&D-Atualiza Preços (Custo/Venda)" << "TFormAtuPreco";
    }

    void ungatedWindows()
    {
        QFETCH(QString, caption);
        QFETCH(QString, window);
        TestApp app;
        auto form = logIn(app, "TESSINA");
        choose(*form, caption);
        QCOMPARE(windowsShown(app, window), 1);
        // An empty list also rules out the refusal message, so the window opened without being
        // turned down first.
        QVERIFY(app.dialogs.messages().isEmpty());
        QVERIFY(app.dialogs.errors().isEmpty());
    }
};

ZELMAR_TEST_MAIN(MainWindowGatesTest)
#include "tst_mainwindow_gates.moc"
