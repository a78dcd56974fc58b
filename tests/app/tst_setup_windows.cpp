#include "app/UnitAbout.h"
#include "app/UnitAcessos.h"
#include "app/UnitAjuAcesso.h"
#include "app/UnitAjuda.h"
#include "app/UnitCalender.h"
#include "app/UnitLogo.h"
#include "app/UnitManSen.h"
#include "app/UnitProtecao.h"
#include "app/UnitSetupRede.h"
#include "support/TestMain.h"
#include "ShellFixtures.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// Runs a menu item of a window the way a click on it would, errors going to the default error box.
void chooseMenuItem(QWidget& window, const QString& caption)
{
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == caption) {
            runGuarded([action] { action->trigger(); });
            return;
        }
    QFAIL(qPrintable("no menu item " + caption));
}

// A picture twice as wide as high: red, with a blue left half so that orientation shows.
QString writePicture(const QString& folder)
{
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    const QString path = folder + "/picture.png";
    picture.save(path);
    return path;
}

using WindowMaker = std::function<std::unique_ptr<QDialog>(TestApp&)>;

template <class Window>
WindowMaker maker()
{
    return [](TestApp& app) { return std::make_unique<Window>(app.context); };
}

// The windows of the shell, by class name, made the way their openers make them.
const QMap<QString, WindowMaker>& shellWindows()
{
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
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        if (!button->text().isEmpty())
            captions << button->text();
    return captions;
}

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
    Q_INVOKABLE void open(const QUrl& url) { opened << url; }
};

class SetupWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void logo_data()
    {
        QTest::addColumn<QString>("sizeItem");
        QTest::addColumn<QString>("picture"); // "valid", "none" (dialog cancelled) or "unloadable"
        QTest::addColumn<QSize>("saved");
        QTest::addColumn<bool>("closes");
        QTest::newRow("default size") << "" << "valid" << QSize(800, 480) << true;
        QTest::newRow("size 2") << "2 - 1024 x 768" << "valid" << QSize(1024, 680) << true;
        QTest::newRow("size 4") << "4 - 1366 x 768" << "valid" << QSize(1366, 680) << true;
        QTest::newRow("dialog cancelled") << "" << "none" << QSize() << true;
        QTest::newRow("unloadable picture") << "" << "unloadable" << QSize() << false;
    }

    void logo()
    {
        QFETCH(QString, sizeItem);
        QFETCH(QString, picture);
        QFETCH(QSize, saved);
        QFETCH(bool, closes);
        TestApp app;
        const QString logoPath = app.settings.filePath("templogo.bmp");
        if (picture == "valid")
            app.dialogs.fileAnswers.push_back(writePicture(app.database.home()));
        if (picture == "unloadable") {
            QFile bad(app.database.home() + "/bad.png");
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write("not a picture");
            bad.close();
            app.dialogs.fileAnswers.push_back(bad.fileName());
        }
        TFormLogo window(app.context);
        window.show();
        if (!sizeItem.isEmpty())
            chooseMenuItem(window, sizeItem);
        chooseMenuItem(window, "Procurar imagem no computador, gravar e sair");

        QCOMPARE(app.dialogs.errors().size(), picture == "unloadable" ? 1 : 0);
        QCOMPARE(QFile::exists(logoPath), saved.isValid());
        if (saved.isValid()) {
            const QImage logo(logoPath);
            QCOMPARE(logo.size(), saved);
            // The 2:1 picture keeps its proportions, centred on the background, blue half on the left.
            QCOMPARE(logo.pixelColor(saved.width() / 4, saved.height() / 2), QColor(Qt::blue));
            QCOMPARE(logo.pixelColor(saved.width() * 3 / 4, saved.height() / 2), QColor(Qt::red));
            QVERIFY(logo.pixelColor(0, 0) != QColor(Qt::red) && logo.pixelColor(0, 0) != QColor(Qt::blue));
        }
        auto* timer = window.findChild<QTimer*>("Timer1");
        QCOMPARE(timer->isActive(), closes);
        if (closes)
            QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 10000);
    }

    void logoThatCannotBeWrittenShowsTheError()
    {
        TestApp app;
        const QString logoPath = app.settings.filePath("templogo.bmp");
        // A folder in the logo's place cannot be replaced by a file.
        QVERIFY(QDir().mkpath(logoPath));
        app.dialogs.fileAnswers.push_back(writePicture(app.database.home()));
        TFormLogo window(app.context);
        window.show();
        chooseMenuItem(window, "Procurar imagem no computador, gravar e sair");
        QCOMPARE(app.dialogs.errors().size(), 1);
        QVERIFY(QFileInfo(logoPath).isDir());
        QVERIFY(!window.findChild<QTimer*>("Timer1")->isActive());
        chooseMenuItem(window, "Sair sem gravar");
        QVERIFY(!window.isVisible());
    }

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
        const std::unique_ptr<QDialog> shown = shellWindows().value(window)(app);
        QCOMPARE(shown->windowTitle(), caption);
        QCOMPARE(buttonCaptions(*shown), buttons);
    }

    void helpTopicsOfThisProductLine()
    {
        TestApp app;
        addTopic(app, 1, "ZELMAR", "Cadastro", "Como cadastrar um produto.\nSegunda linha com acentuação.");
        addTopic(app, 2, "OUTRO", "Vendas", "De outra linha de produtos.");
        addTopic(app, 3, "ZELMAR", "Estoque", "Entradas e saídas.");
        TFormAjuda window(app.context);
        window.show();
        auto* grid = window.findChild<QTableView*>("DBGrid1");
        auto* memo = window.findChild<QPlainTextEdit*>("DBMemo1");
        QCOMPARE(grid->model()->rowCount(), 2);
        QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("Topico"));
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QString("Cadastro"));
        QCOMPARE(grid->model()->index(1, 0).data().toString(), QString("Estoque"));
        QCOMPARE(memo->toPlainText(), QString("Como cadastrar um produto.\nSegunda linha com acentuação."));
        QVERIFY(memo->isReadOnly());
        const QRect second = grid->visualRect(grid->model()->index(1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(memo->toPlainText(), QString("Entradas e saídas."));
        click(window, "BitBtn1");
        QVERIFY(!window.isVisible());
    }

    void helpWithoutTopicsIsEmpty()
    {
        TestApp app;
        addTopic(app, 1, "OUTRO", "Vendas", "De outra linha de produtos.");
        TFormAjuda window(app.context);
        window.show();
        QCOMPARE(window.findChild<QTableView*>("DBGrid1")->model()->rowCount(), 0);
        QVERIFY(window.findChild<QPlainTextEdit*>("DBMemo1")->toPlainText().isEmpty());
    }

    void calendar()
    {
        TFormCalender window;
        window.show();
        auto* calendar = window.findChild<QCalendarWidget*>("Calendar1");
        auto* title = window.findChild<QLabel*>("Label1");
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Sunday);
        // The days stand on the pale tip colour.
        const QPalette days = calendar->findChild<QTableView*>()->palette();
        QCOMPARE(days.color(QPalette::Base), QApplication::palette().color(QPalette::ToolTipBase));
        calendar->setCurrentPage(2024, 3);
        QCOMPARE(title->text(), QString("março, 2024"));
        QTest::mouseClick(window.findChild<QToolButton*>("SpeedButton2"), Qt::LeftButton);
        QCOMPARE(title->text(), QString("abril, 2024"));
        QTest::mouseClick(window.findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QToolButton*>("SpeedButton1"), Qt::LeftButton);
        QCOMPARE(title->text(), QString("fevereiro, 2024"));
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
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
        QDesktopServices::setUrlHandler("https", &browser, "open");
        TAboutBox window(app.settings);
        window.show();
        QCOMPARE(window.windowTitle(), QString("Tessina"));
        QCOMPARE(window.findChild<QLabel*>("ProductName")->text(), configured ? QString("Oficina Exemplo Ltda") : QString("Tessina"));
        auto* web = window.findChild<QPushButton*>("Button1");
        QCOMPARE(web->isVisible(), configured);
        QCOMPARE(window.findChild<QLabel*>("Copyright")->isVisible(), configured);
        if (configured) {
            QTest::mouseClick(web, Qt::LeftButton);
            QCOMPARE(browser.opened, QList<QUrl>{QUrl("https://oficina.example/zelmar")});
        }
        QDesktopServices::unsetUrlHandler("https");
        click(window, "OKButton");
        QVERIFY(!window.isVisible());
    }
};

ZELMAR_TEST_MAIN(SetupWindowsTest)
#include "tst_setup_windows.moc"
