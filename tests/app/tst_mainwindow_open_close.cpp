/*
 * Follows the main window from login to the end of the session. Building the window runs the
 * login, so whatever it depends on, such as the regional format, the logo file and the scripted
 * login answers, is prepared beforehand. The tests then read the finished window: title, status
 * line, menus, picture buttons, warning and logo. The closing tests look at the messages and the
 * log, where a login leaves one line, an ordinary closing adds the exit line and a failed login
 * leaves nothing.
 */
#include "MainWindowFixtures.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>

using namespace zelmar;
using namespace zelmar::test;

// The main window after the login, its menus and picture buttons, and how the session ends.
class MainWindowOpenCloseTest : public QObject {
    Q_OBJECT

private slots:
    void windowAfterLogin()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        QVERIFY(form->loggedIn());
        QCOMPARE(form->windowTitle(), QString(":: Controle de Zelmar 12 Tessina ::"));
        // The state is a set of flags, so only the maximised one is tested and others may be set
        // beside it.
        QVERIFY(form->windowState() & Qt::WindowMaximized);
        QCOMPARE(box<QLabel>(*form->statusBar(), "Label1")->text(),
                 QString("Operador: TESSINA *  para ajuda, coloque o mouse sobre o objeto /  F2-Calculadora  F3-Calendario"));
        QCOMPARE(logLines(app), 1);
    }

    void menus_data()
    {
        // Counted from 0, while the titles count from 1: position 3 is the menu "&4-Controle de
        // Compras".
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("title");
        // "-" stands for a separator, which has no caption to compare.
        QTest::addColumn<QStringList>("items");
        QTest::newRow("1") << 0 << "&1-Arquivos"
                           << QStringList{"&A-Movimenta Estoque", "-", "&B-Manual / Ajuda", "&C-Altera Lançamento",
                                          "&D-Arquivo de Log do Sistema", "-", "&E-Sair do Programa"};
        QTest::newRow("2") << 1 << "&2-Relatorios"
                           << QStringList{"&A-Posição do Estoque Atual", "&B-Balancete mensal p/mês",
                                          "&C-Relatório entrada/saida p/Fornecedor",
                                          "&D-Relatório de Saida p/Centro de Custo  ",
                                          "&E-Relatório de Saida por Cliente", "&F-Ficha de Movimento",
                                          "&G-Listagem Geral dos Produtos", "I&-Etiqueta Argox",
                                          "&H-Etiquetas Cod Barra (Grandes)", "&Z-Etiquetas Cod Barra (Pequenas)",
                                          "&R-Tabela de Venda", "-", "&J-Relatorio de Entrada", "&L-Relatorio de Saida",
                                          "-", "&M-Listagem de Fornecedor", "&N-Listagem de Clientes", "&O-Inventário",
                                          "&P-Estoque Minimo", "&Q-Contar Estoque", "&S-Contagem e Ajuste de Estoque",
                                          "&R-Relatório validade produtos"};
        QTest::newRow("3") << 2 << "&3-Cadastros"
                           << QStringList{"&A-Cadastro de Produtos", "&B-Cadastro de Fornecedor", "&C-Cadastro de Cliente",
                                          "&D-Cadastro da Empresa", "-", "&E-Cadastro de Familia / Grupos",
                                          "&F-Cadastro de Centro de Custo ", "-", "&G-Manutenção de Senha",
                                          "&J-Alterar Arq (Forne x Prod)"};
        QTest::newRow("4") << 3 << "&4-Controle de Compras" << QStringList{"-", "&A-Cadastro de Pedido", "-"};
        QTest::newRow("5") << 4 << "&5-Exporta" << QStringList{"&A-Exporta arquivo para Excel"};
        QTest::newRow("6") << 5 << "&6-Setup"
                           << QStringList{"&X-Altera o Logo da Empresa", "&B-About Tessina", "&C-Ajuda / Manual", "-",
                                          "&E-Setup Configura Rede (IP Servidor)", "-",
                                          "&D-Atualiza Preços (Custo/Venda)", "-", "&H-Copia de Segurança (Backup)",
                                          "&J-Copia de Segurança (Restore)", "-",
                                          "&L-Inicializar todos os arquivos  (Zerar)"};
        QTest::newRow("7") << 6 << "&7-Sair do Programa" << QStringList{"&A-Sair do Programa"};
    }

    void menus()
    {
        QFETCH(int, position);
        QFETCH(QString, title);
        QFETCH(QStringList, items);
        TestApp app;
        auto form = logIn(app, "TESSINA");
        const QList<QAction*> menus = form->menuBar()->actions();
        // Also protects the indexing below: with 7 menus, the positions 0 to 6 of the rows are in
        // range.
        QCOMPARE(menus.size(), 7);
        QCOMPARE(menus[position]->text(), title);
        QStringList shown;
        for (QAction* item : menus[position]->menu()->actions())
            shown << (item->isSeparator() ? QString("-") : item->text());
        QCOMPARE(shown, items);
        // By default a QMenu hides separators at its ends and merges neighbouring ones. The
        // purchasing menu begins and ends with a separator, so those lines would vanish from view
        // although actions() still lists them.
        QVERIFY(!menus[position]->menu()->separatorsCollapsible());
    }

    void pictureButtons()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        auto* bar = box<QToolBar>(*form, "ToolBar1");
        QStringList captions;
        QStringList hints;
        for (QAction* action : bar->actions()) {
            // Relies on each action of the bar being backed by a tool button, as the result of the
            // cast is used at once; a separator in the bar would break this loop.
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            QCOMPARE(button->size(), QSize(100, 102));
            QVERIFY(!button->icon().isNull());
            captions << button->text();
            hints << button->toolTip();
        }
        // The order counts as well as the text. Other tests choose commands by these captions, so
        // a changed one affects them too.
        QCOMPARE(captions, (QStringList{"Produtos", "Movimento Estoque", "Composição de produtos", "Controle de compras",
                                        "Relatorio do estoque", "Ficha do produto", "Sair do Sistema"}));
        // Taken as they stand, including the hint that two buttons share.
        QCOMPARE(hints, (QStringList{"Cadastro de produtos e serviços", "Lançar entradas e saidas de produtos no estoque.",
                                     "Agendamente de serviços", "Lançar despesas diarias",
                                     "Imprimir movimento diario do caixa", "Imprimir movimento diario do caixa",
                                     "Sair do sistema."}));
    }

    void dateFormatWarning_data()
    {
        // The locale given to the window decides, not the one of the computer running the test.
        QTest::addColumn<QLocale>("regional");
        QTest::addColumn<bool>("warned");
        QTest::newRow("slash") << kBrazil << false;
        QTest::newRow("dash") << QLocale(QLocale::Dutch, QLocale::Netherlands) << true;
        QTest::newRow("dot") << QLocale(QLocale::German, QLocale::Germany) << true;
    }

    void dateFormatWarning()
    {
        QFETCH(QLocale, regional);
        QFETCH(bool, warned);
        TestApp app;
        auto form = logIn(app, "TESSINA", regional);
        // A child widget reports itself visible only when its window is shown, so without this the
        // rows that expect a warning would fail.
        form->show();
        auto* warning = box<QPlainTextEdit>(*form, "Memo1");
        QCOMPARE(warning->isVisible(), warned);
        // The text is compared in every row, because it is filled in even when the warning stays
        // hidden.
        QCOMPARE(warning->toPlainText().split('\n'),
                 (QStringList{"O formato da data em seu computador", "precisa ser corrigido.",
                              "O formato correto é DD/MM/AA, ", "os passos para resolver esse problema ",
                              "são os seguintes:", "Configurações do sistema , Região e idioma",
                              "selecionar \"Formatos\" (LC_TIME=pt_BR.UTF-8)",
                              "selecionar Brasil.. Data.. e selecionar", "o formato DD/MM/AA."}));
    }

    void logoIsOptional_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::addColumn<bool>("shown");
        // The picture is written as a bitmap into memory, so the row carries real file content and
        // no picture file is needed beside the test.
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QByteArray bitmap;
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "BMP");
        QTest::newRow("bitmap") << bitmap << true;
        QTest::newRow("missing") << QByteArray() << false;
        // Begins with the two letters that mark a bitmap file but has no image after them, so it
        // has to fail in decoding.
        QTest::newRow("unreadable") << QByteArray("BM not really a bitmap") << false;
    }

    void logoIsOptional()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, shown);
        TestApp app;
        // The file must be there before the login, because the window is not asked to load the
        // logo again afterwards. Leaving this block destroys the QFile, which writes out and
        // closes it before the window reads it.
        if (!content.isEmpty()) {
            QFile file(app.settings.filePath("templogo.bmp"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        auto form = logIn(app, "TESSINA");
        const QPixmap logo = box<QLabel>(*form, "Image1")->pixmap();
        // A missing and an unreadable logo look alike: the label has no picture, and the last
        // check makes sure no error was shown for either.
        QCOMPARE(logo.isNull(), !shown);
        if (shown)
            QCOMPARE(logo.size(), QSize(30, 20));
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    void closing_data()
    {
        QTest::addColumn<QString>("caption"); // empty: the window frame's close box
        QTest::newRow("files menu") << "&E-Sair do Programa";
        QTest::newRow("exit menu") << "&A-Sair do Programa";
        QTest::newRow("picture button") << "Sair do Sistema";
        QTest::newRow("window frame") << "";
    }

    void closing()
    {
        QFETCH(QString, caption);
        TestApp app;
        // BAL is one of the added operators; the exit line is looked up under that name, so it
        // must belong to the operator who logged in.
        addStaff(app);
        auto form = logIn(app, "BAL");
        // Without showing the window first, the check that it is no longer visible would pass even
        // if nothing had closed it.
        form->show();
        if (caption.isEmpty())
            form->close();
        else
            choose(*form, caption);
        QVERIFY(!form->isVisible());
        // Exactly one reminder, whichever way was taken; a closing that ran twice would leave two.
        QCOMPARE(app.dialogs.messages(), QStringList{"** Faça backup do sistema regularmente **\n"
                                                     "** Utilize o aplicativo instalado junto com o programa  **"});
        QCOMPARE(exitLines(app, "BAL"), QString("1"));
    }

    void closingWithoutTheExitLineSaysSoAndCloses()
    {
        TestApp app;
        auto form = logIn(app, "TESSINA");
        form->show();
        // Cutting the database connection after the login makes the writing of the exit line fail.
        // The window must then report one error and still close, so that a lost connection cannot
        // keep the operator in the program.
        app.connection().close();
        form->close();
        QCOMPARE(app.dialogs.errors().size(), 1);
        // Only the telling part is compared, so the rest of the message may vary.
        QVERIFY(app.dialogs.errors().first().contains("não pôde ser registrada"));
        QVERIFY(!form->isVisible());
    }

    void noLoginEndsQuietly_data()
    {
        QTest::addColumn<int>("refusals"); // 0: left with "Sair do Sistema"
        QTest::newRow("left with Sair do Sistema") << 0;
        QTest::newRow("attempts exhausted") << 4;
    }

    void noLoginEndsQuietly()
    {
        QFETCH(int, refusals);
        TestApp app;
        // Registered before the window is built, since the login runs inside the constructor of
        // TForm1. With 0 refusals the loop is skipped and the button leaves the login; with 4 the
        // wrong password is entered four times in the same window and nothing else is pressed, so
        // the login has to end by itself.
        app.dialogs.onWindow([refusals](QDialog& login) {
            for (int attempt = 0; attempt < refusals; ++attempt)
                typeLogin(login, "TESSINA", "0000");
            if (refusals == 0)
                click(login, "BitBtn2");
        });
        TForm1 form(app.context, kBrazil);
        QVERIFY(!form.loggedIn());
        // One login window serves all the attempts; a refusal does not open another.
        QCOMPARE(windowsShown(app, "TFormProtecao"), 1);
        QVERIFY(!app.dialogs.messages().contains("** Faça backup do sistema regularmente **\n"
                                                 "** Utilize o aplicativo instalado junto com o programa  **"));
        // Neither the refused attempts nor leaving the login writes to the log, whereas a
        // successful login leaves 1 line.
        QCOMPARE(logLines(app), 0);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// code included below is needed for its slots to be found and run.
ZELMAR_TEST_MAIN(MainWindowOpenCloseTest)
#include "tst_mainwindow_open_close.moc"
