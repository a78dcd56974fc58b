// A character the database cannot hold is refused in the box where it is typed, with a message naming the
// box; the rest of what was typed is kept and saved.
#include "ProductRegisterForm.h"
#include "RegisterActions.h"
#include "registers/UnitCCustos.h"
#include "registers/UnitCliente.h"
#include "registers/UnitEmpresa.h"
#include "registers/UnitForne.h"
#include "registers/UnitTipos.h"
#include "support/ProductRows.h"
#include "support/TestMain.h"

#include "ui/Application.h"
#include "ui/QtDialogs.h"

#include <QClipboard>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <map>

using namespace zelmar;
using namespace zelmar::test;

namespace {

// One register: its window over one existing row, the box under test, how the row is saved and read back.
struct RegisterCase {
    std::function<std::unique_ptr<QWidget>(TestApp&)> open;
    QString box;
    QString label;
    std::function<void(QWidget&)> save;
    QString storedSql;
};

const std::map<QString, RegisterCase>& registers()
{
    static const std::map<QString, RegisterCase> cases = {
        {"product",
         {[](TestApp& app) -> std::unique_ptr<QWidget> {
              addProduct(app, {{"CODIGO", "000001"}, {"NOME", "VELHO"}, {"ESTGERAL", 0.0}});
              return std::make_unique<TFormProd>(app.context);
          },
          "DBEdit2", "Produto", [](QWidget& window) { click(window, "BitBtn1"); },
          "SELECT NOME FROM PRODUTOS WHERE CODIGO = '000001'"}},
        {"client",
         {[](TestApp& app) -> std::unique_ptr<QWidget> {
              app.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (100001, 1, 'VELHO')");
              return std::make_unique<TFormCliente>(app.context);
          },
          "DBEdit1", "Cliente", clickConfirma, "SELECT NOME FROM CLIENTES WHERE CODIGO = 1"}},
        {"supplier",
         {[](TestApp& app) -> std::unique_ptr<QWidget> {
              app.exec("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (100001, 1, 'VELHO')");
              return std::make_unique<TFormForne>(app.context);
          },
          "DBEdit1", "Fornecedor", clickConfirma, "SELECT NOME FROM FORNECEDOR WHERE CODIGO = 1"}},
        {"group",
         {[](TestApp& app) -> std::unique_ptr<QWidget> {
              app.exec("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (100001, 5, 'VELHO')");
              return std::make_unique<TFormTipos>(app.context);
          },
          "Edit2", "SubIten", confirmCodeFive, "SELECT NOME FROM TIPOS WHERE CODIGO = 5"}},
        {"cost centre",
         {[](TestApp& app) -> std::unique_ptr<QWidget> {
              app.exec("INSERT INTO GENERO (ID, CODIGO, GENERO) VALUES (100001, 5, 'VELHO')");
              return std::make_unique<TFormCCustos>(app.context);
          },
          "Edit2", "SubIten", confirmCodeFive, "SELECT GENERO FROM GENERO WHERE CODIGO = 5"}},
        {"company",
         {[](TestApp& app) -> std::unique_ptr<QWidget> { return std::make_unique<TFormEmpresa>(app.context); },
          "DBEdit5", "CNPJ", [](QWidget& window) { click(window, "BitBtnRetornar"); }, "SELECT CNPJ FROM EMPRESA"}},
    };
    return cases;
}

// Each character as one key to the focused widget, whatever its code (a keyboard's dead keys or an input
// method deliver "ã" or "ẞ" so).
void typeIntoFocusedBox(QLineEdit* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    pressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
    pressKeyOnFocus(Qt::Key_Delete);
    for (const char32_t character : text.toUcs4()) {
        const QString key = QString::fromUcs4(&character, 1);
        QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_unknown, key, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_unknown, key, Qt::NoModifier);
    }
}

// Whether a window on screen says that a character was refused: a message box or a notice beside the box.
bool refusalOnScreen()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        QList<QLabel*> labels = window->findChildren<QLabel*>();
        if (auto* label = qobject_cast<QLabel*>(window))
            labels << label;
        for (const QLabel* label : labels)
            if (label->text().contains("não aceita o caractere"))
                return true;
    }
    return false;
}

} // namespace

class RegisterStorableTextTest : public QObject {
    Q_OBJECT

private slots:
    void unstorableCharacterIsRefusedAtTheBox_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<bool>("pasted");
        for (const auto& [name, c] : registers()) {
            QTest::newRow(qPrintable(name + " typed")) << name << false;
            QTest::newRow(qPrintable(name + " pasted")) << name << true;
        }
    }
    void unstorableCharacterIsRefusedAtTheBox()
    {
        QFETCH(QString, which);
        QFETCH(bool, pasted);
        const RegisterCase& c = registers().at(which);
        TestApp app;
        auto window = c.open(app);
        QVERIFY(showActive(*window));
        QLineEdit* edit = box(*window, c.box);
        // Typed: a capital sharp s; pasted: a decomposed "São" from the web and an emoji.
        const QString text = pasted ? QString::fromUtf8("Sa\xCC\x83o 1 \xF0\x9F\x98\x80" "2")
                                    : QString::fromUtf8("s\xC3\xA3o 1 \xE1\xBA\x9E" "2");
        const QString refused = pasted ? QString::fromUtf8("\"\xF0\x9F\x98\x80\" (U+1F600)") : "\"ẞ\" (U+1E9E)";
        if (pasted) {
            QApplication::clipboard()->setText(text);
            typeIntoFocusedBox(edit, QString());
            pressKeyOnFocus(Qt::Key_V, Qt::ControlModifier);
        } else {
            typeIntoFocusedBox(edit, text);
        }
        QCoreApplication::processEvents();
        QCOMPARE(edit->text(), "SÃO 1 2");
        QCOMPARE(app.dialogs.notices().size(), 1);
        QVERIFY2(app.dialogs.notices().first().contains(QString("O campo \"%1\" não aceita o caractere %2").arg(c.label, refused)),
                 qPrintable(app.dialogs.notices().first()));
        c.save(*window);
        QCOMPARE(app.scalar(c.storedSql).toString(), "SÃO 1 2");
        QCOMPARE(app.dialogs.notices().size(), 1);
        QVERIFY(app.dialogs.errors().isEmpty());
    }

    // The operator types on without looking: "ő", then the right arrow and "Y" while the refusal appears. Both
    // keys reach the box, whatever is shown about the refused character.
    void keysTypedWhileTheRefusalAppearsReachTheBox()
    {
        TestApp app;
        app.exec("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (100001, 1, 'VELHO')");
        TFormCliente window(app.context);
        QVERIFY(showActive(window));
        // What the operator would see: the real message boxes and notices, not the script.
        QtDialogs onScreen;
        Application::instance()->setErrorSink([&](const QString& text) { onScreen.error(nullptr, text); });
        Application::instance()->setNoticeSink([&](QWidget* at, const QString& text) { onScreen.notice(at, text); });
        QLineEdit* edit = box(window, "DBEdit1");
        edit->setFocus(Qt::MouseFocusReason);
        pressKeyOnFocus(Qt::Key_Home);

        // As soon as the refusal is on screen the next keys go to whatever has the focus; a message box that
        // came with it is closed after them.
        bool typedOn = false;
        QString typedInto; // the focused widget's class, when it was not the box
        QTimer watcher;
        watcher.setInterval(10);
        connect(&watcher, &QTimer::timeout, &watcher, [&] {
            if (typedOn || !refusalOnScreen())
                return;
            typedOn = true;
            if (QWidget* focused = QApplication::focusWidget(); focused != edit)
                typedInto = focused ? QString(focused->metaObject()->className()) : QString("nothing");
            pressKeyOnFocus(Qt::Key_Right);
            typeOnFocus("Y");
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        watcher.start();
        const QString refused = QString::fromUtf8("\xC5\x91"); // "ő": not in the database's character set
        QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_unknown, refused, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_unknown, refused, Qt::NoModifier);
        QVERIFY2(QTest::qWaitFor([&] { return typedOn; }, 60000), "the refusal is never shown");
        watcher.stop();
        QVERIFY2(typedInto.isEmpty(), qPrintable("the keys went to " + typedInto));
        QCOMPARE(edit->text(), QString("VYELHO"));
    }
};

ZELMAR_TEST_MAIN(RegisterStorableTextTest)
#include "tst_register_storable_text.moc"
