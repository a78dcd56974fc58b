/*
 * Checks how the shell's windows are labelled and how the help, calendar and about windows behave.
 * A map from class name to maker function lets one table-driven test build any of the eight
 * windows, while the other tests make theirs directly. Help topics and installation settings are
 * stored before the window is made, as it takes its content from them. Web addresses go to a
 * recorder instead of the browser, so a click on a link can be checked.
 */
#include "app/UnitAbout.h"
#include "app/UnitAcessos.h"
#include "app/UnitAjuAcesso.h"
#include "app/UnitAjuda.h"
#include "app/UnitCalender.h"
#include "app/UnitManSen.h"
#include "app/UnitProtecao.h"
#include "app/UnitSetupRede.h"
#include "ShellFixtures.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <functional>
#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

using WindowMaker = std::function<std::unique_ptr<QDialog>(TestApp&)>;

// Serves the windows whose constructor takes just the application context; the others have their
// own lambdas in the map. The pointer returned converts to one to QDialog, and the virtual
// destructor of the base deletes the window correctly.
template <class Window>
WindowMaker maker()
{
    return [](TestApp& app) { return std::make_unique<Window>(app.context); };
}

// The windows of the shell, by class name, made the way their openers make them.
const QMap<QString, WindowMaker>& shellWindows()
{
    // The keys must match the names in the first column of captionsAndButtons_data.
    static const QMap<QString, WindowMaker> windows{
        {"TFormProtecao", maker<TFormProtecao>()},
        {"TFormAjuAcesso", maker<TFormAjuAcesso>()},
        {"TFormAcessos", maker<TFormAcessos>()},
        {"TFormManSen", maker<TFormManSen>()},
        {"TFormAjuda", maker<TFormAjuda>()},
        {"TFormSetupRede",
         [](TestApp& app) { return std::make_unique<TFormSetupRede>(app.settings, app.dialogs); }},
        {"TFormCalender", [](TestApp&) { return std::make_unique<TFormCalender>(); }},
        {"TAboutBox", [](TestApp& app) { return std::make_unique<TAboutBox>(app.settings); }},
    };
    return windows;
}

// The captions of a window's push buttons, in the order they were made; an address button without an
// address has none.
QStringList buttonCaptions(const QWidget& window)
{
    QStringList captions;
    // The search covers nested widgets too and includes hidden buttons. The test compares the list
    // in order, so making the buttons in another order counts as a change.
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        if (!button->text().isEmpty())
            captions << button->text();
    return captions;
}

// The id also fills LINHA, so topics added with rising ids have rising line numbers as well.
void addTopic(TestApp& app, int id, const QString& product, const QString& topic, const QString& text)
{
    app.exec("INSERT INTO AJUDA (ID, PRODUTO, LINHA, TOPICO, HISTORICO) VALUES (:ID, :P, :L, :T, :H)",
             {{"ID", id}, {"P", product}, {"L", id}, {"T", topic}, {"H", text}});
}

} // namespace

// Receives the addresses the desktop would open in the web browser.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
    // Has to be invokable, because QDesktopServices calls its handler by method name through the
    // meta-object.
    Q_INVOKABLE void open(const QUrl& url) { opened << url; }
};

class SetupWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void captionsAndButtons_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("login") << "TFormProtecao" << ".: Controle de Zelmar :." << QStringList{"Confirmar", "Sair do Sistema"};
        QTest::newRow("first-access help") << "TFormAjuAcesso" << "Ajuda ao Primeiro acesso." << QStringList{"Fechar"};
        QTest::newRow("authorisation") << "TFormAcessos" << "Operação Restrita" << QStringList{"&Ok", "Cancela"};
        QTest::newRow("operator maintenance") << "TFormManSen" << "Manutenção de Senha"
                                              << QStringList{"&Retornar", "&Excluir", "&Novo", "&Confirmar"};
        QTest::newRow("help topics") << "TFormAjuda" << "Ajuda do Sistema" << QStringList{"Fechar"};
        QTest::newRow("network set-up") << "TFormSetupRede" << "..::  Setup da Rede::.."
                                        << QStringList{"&C-Confirmar", "&R-Retornar"};
        QTest::newRow("calendar") << "TFormCalender" << "Calendario Tessina" << QStringList{"&OK"};
        QTest::newRow("about") << "TAboutBox" << "Tessina" << QStringList{"&Retornar"};
    }

    void captionsAndButtons()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        TestApp app;
        // A name that is not in the map would give an empty function, and calling that throws. The
        // window is built but not shown, so its title and captions must be in place after
        // construction.
        const std::unique_ptr<QDialog> shown = shellWindows().value(window)(app);
        QCOMPARE(shown->windowTitle(), caption);
        QCOMPARE(buttonCaptions(*shown), buttons);
    }

    void helpTopicsOfThisProductLine()
    {
        TestApp app;
        addTopic(app, 1, "ZELMAR", "Cadastro", "Como cadastrar um produto.\nSegunda linha com acentuação.");
        // Lies between the two topics of ZELMAR, so a missing filter would show up both in the row
        // count and in the second row.
        addTopic(app, 2, "OUTRO", "Vendas", "De outra linha de produtos.");
        addTopic(app, 3, "ZELMAR", "Estoque", "Entradas e saídas.");
        TFormAjuda window(app.context);
        window.show();
        auto* grid = box<QTableView>(window, "DBGrid1");
        auto* memo = box<QPlainTextEdit>(window, "DBMemo1");
        // Three topics are stored and one belongs to another product line, which leaves two.
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("Topico"));
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QString("Cadastro"));
        QCOMPARE(grid->model()->index(1, 0).data().toString(), QString("Estoque"));
        // The text of the first topic is there without any click, with its line break and accents
        // intact.
        QCOMPARE(memo->toPlainText(), QString("Como cadastrar um produto.\nSegunda linha com acentuação."));
        QVERIFY(memo->isReadOnly());
        // Row 1 of the grid is the topic with id 3, since the one with id 2 is filtered out.
        clickCell(grid, 1);
        QCOMPARE(memo->toPlainText(), QString("Entradas e saídas."));
        click(window, "BitBtn1");
        QVERIFY(!window.isVisible());
    }

    void helpWithoutTopicsIsEmpty()
    {
        TestApp app;
        // The table is not empty; its only topic belongs to another product line.
        addTopic(app, 1, "OUTRO", "Vendas", "De outra linha de produtos.");
        TFormAjuda window(app.context);
        window.show();
        QCOMPARE(box<QTableView>(window, "DBGrid1")->model()->rowCount(), 0);
        QVERIFY(box<QPlainTextEdit>(window, "DBMemo1")->toPlainText().isEmpty());
    }

    void calendar()
    {
        TFormCalender window;
        window.show();
        auto* calendar = box<QCalendarWidget>(window, "Calendar1");
        auto* title = box<QLabel>(window, "Label1");
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Sunday);
        // The days stand on the pale tip colour.
        const QPalette days = calendar->findChild<QTableView*>()->palette();
        QCOMPARE(days.color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
        // Turns the page without selecting a day, so the title has to follow the page and not the
        // selected date.
        calendar->setCurrentPage(2024, 3);
        QCOMPARE(title->text(), QString("março, 2024"));
        click(window, "SpeedButton2");
        QCOMPARE(title->text(), QString("abril, 2024"));
        // Two steps back from April 2024 pass March and end in February.
        click(window, "SpeedButton1");
        click(window, "SpeedButton1");
        QCOMPARE(title->text(), QString("fevereiro, 2024"));
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        // The key goes to the window itself and not to the widget with the focus.
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    void about_data()
    {
        QTest::addColumn<bool>("configured");
        QTest::newRow("maker texts of the installation") << true;
        QTest::newRow("no addresses configured") << false;
    }

    void about()
    {
        QFETCH(bool, configured);
        TestApp app;
        if (configured) {
            setInstallationSetting(app, "maker/company", "Oficina Exemplo Ltda");
            setInstallationSetting(app, "maker/email", "suporte@oficina.example");
            setInstallationSetting(app, "maker/web", "https://oficina.example/zelmar");
        }
        UrlRecorder browser;
        // Catches https addresses only. Without the handler the click below would open a real
        // browser.
        QDesktopServices::setUrlHandler("https", &browser, "open");
        TAboutBox window(app.settings);
        window.show();
        QCOMPARE(window.windowTitle(), QString("Tessina"));
        QCOMPARE(box<QLabel>(window, "ProductName")->text(), configured ? QString("Oficina Exemplo Ltda") : QString("Tessina"));
        auto* web = button(window, "Button1");
        QCOMPARE(web->isVisible(), configured);
        QCOMPARE(box<QLabel>(window, "Copyright")->isVisible(), configured);
        if (configured) {
            click(web);
            // Exactly one address, the configured one, was opened by the one click.
            QCOMPARE(browser.opened, QList<QUrl>{QUrl("https://oficina.example/zelmar")});
        }
        // The handler is global to the program, so it is removed before the recorder goes out of
        // scope.
        QDesktopServices::unsetUrlHandler("https");
        click(window, "OKButton");
        QVERIFY(!window.isVisible());
    }
};

ZELMAR_TEST_MAIN(SetupWindowsTest)
#include "tst_setup_windows.moc"
