/*
 * Runs the main window: it builds the menus and picture buttons from the command tables, has the
 * operator log in and then carries out commands. The login takes place inside the constructor; if
 * it leaves no operator name, the about box and the key hook are not created, and runApplication
 * ends without showing the window. Menu items and buttons alike lead to runCommand, which asks
 * passesGate before it runs an action or opens a window. The session in the shared context holds
 * the operator's name and rights and the outcome of the latest authorisation.
 */
#include "app/Unit1.h"

#include "app/KeyHook.h"
#include "app/MainCommands.h"
#include "app/UnitAbout.h"
#include "app/UnitAcessos.h"
#include "app/UnitCalender.h"
#include "app/UnitProtecao.h"
#include "core/DateText.h"
#include "core/LogoFile.h"
#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/SystemLog.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/InputRules.h"
#include "ui/Window.h"
#include "ui/WindowParts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolBar>
#include <QToolButton>

namespace zelmar {

namespace {

// A picture button whose caption wraps under its glyph, as captions wider than the button need.
class GlyphButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    // Lets the style draw the frame and its pressed or hovered state from an option stripped of
    // text and icon, then paints both by hand. With the 100 by 102 button and 48-pixel icon set in
    // createPictureButtons, the glyph fills rows 8 to 55 and the caption wraps within rows 61 to
    // 97.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.text.clear();
        option.icon = QIcon();
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
        const QRect glyph(0, 8, width(), iconSize().height());
        icon().paint(&painter, glyph, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        painter.drawText(rect().adjusted(4, glyph.bottom() + 6, -4, -4), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         text());
    }
};

// Today's date in the short date format dd/mm/yy, written with the system's separator, must read dd/mm/yy.
bool dateFormatNeedsFixing(QChar systemSeparator)
{
    const QDate today = QDate::currentDate();
    // Day, month and year have two digits each, so only the separator decides: '/' gives
    // "05/03/24" and no warning, '-' gives "05-03-24" and the warning.
    const QString text = (today.toString(QStringLiteral("dd")) + systemSeparator + today.toString(QStringLiteral("MM"))
                          + systemSeparator + today.toString(QStringLiteral("yy")))
                             .trimmed();
    return !(text.size() == 8 && text[2] == u'/' && text[5] == u'/');
}

} // namespace

TForm1::TForm1(AppContext& context, const QLocale& regional, QWidget* parent) : QMainWindow(parent), context_(context)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral(":: Controle de Zelmar 12 Tessina ::"));
    setWindowState(Qt::WindowMaximized);

    logoLabel_ = makeLabel(this, QString(), QStringLiteral("Image1"));
    logoLabel_->setAlignment(Qt::AlignCenter);
    setCentralWidget(logoLabel_);
    // A child of the logo label, so it lies over the picture.
    dateWarning_ = createDateWarning(logoLabel_);
    createMenus();
    createPictureButtons();
    statusLabel_ = makeLabel(this, QString(), QStringLiteral("Label1"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(statusLabel_, 1);

    reloadLogo();
    dateWarning_->setVisible(dateFormatNeedsFixing(dateSeparatorOf(regional)));

    {
        // The block destroys the login window before the session is read below.
        TFormProtecao login(context_);
        context_.dialogs.exec(login);
    }
    statusLabel_->setText(QStringLiteral("Operador: ") + context_.session.operatorName + QStringLiteral(" *  ")
                          + QStringLiteral("para ajuda, coloque o mouse sobre o objeto")
                          + QStringLiteral(" /  F2-Calculadora  F3-Calendario"));
    if (!loggedIn())
        return;
    // showAbout dereferences this pointer, so it may be called only after a successful login.
    aboutBox_ = new TAboutBox(context_.settings, this);
    // Installed after the login, so F2 and F3 do nothing there. The window as parent deletes the
    // hook, whose callback uses this.
    new KeyHook([this](int key) { keyDown(key); }, this);
}

bool TForm1::loggedIn() const { return !context_.session.operatorName.isEmpty(); }

void TForm1::createMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    for (const MainMenu& menu : mainMenus()) {
        QMenu* items = menuBar()->addMenu(menu.title);
        // A separator at either end of a menu is shown, not folded away.
        items->setSeparatorsCollapsible(false);
        for (const MenuItem& item : menu.items) {
            if (item.command.isEmpty()) {
                items->addSeparator();
                continue;
            }
            // Capturing this reference binds the handler to the table entry itself, not to the
            // loop's local name, so it remains valid after the iteration.
            const MainCommand& command = mainCommand(item.command);
            connect(items->addAction(item.caption), &QAction::triggered, this, [this, &command] { runCommand(command); });
        }
    }
}

void TForm1::createPictureButtons()
{
    auto* bar = addToolBar(QStringLiteral("Botoes"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    // QMainWindow's context menu offers this action to hide the bar; disabled, it keeps the
    // buttons in view.
    bar->toggleViewAction()->setEnabled(false);
    int number = 0;
    for (const PictureButton& picture : pictureButtons()) {
        const MainCommand& command = mainCommand(picture.command);
        auto* button = new GlyphButton(bar);
        // The increment comes before use, so the first button is AdvGlowButton1 and the focus test
        // below compares with 1.
        applyButtonRow(button,
                        {.objectName = QStringLiteral("AdvGlowButton%1").arg(++number),
                         .caption = picture.caption,
                         .onClick = [this, &command] { runCommand(command); },
                         .hint = picture.hint,
                         // The desktop's icon where its theme has one, otherwise the style's own.
                         .icon = QIcon::fromTheme(picture.themeIcon, style()->standardIcon(picture.styleIcon))},
                        this);
        button->setIconSize(QSize(48, 48));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setFixedSize(100, 102);
        bar->addWidget(button);
        // The operator starts on the first picture button: Enter runs it, Tab moves on.
        if (number == 1)
            giveFocus(button);
    }
}

QWidget* TForm1::createDateWarning(QWidget* parent)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setPlainText(QStringList{QStringLiteral("O formato da data em seu computador"),
                                   QStringLiteral("precisa ser corrigido."),
                                   QStringLiteral("O formato correto é DD/MM/AA, "),
                                   QStringLiteral("os passos para resolver esse problema "),
                                   QStringLiteral("são os seguintes:"),
                                   QStringLiteral("Configurações do sistema , Região e idioma"),
                                   QStringLiteral("selecionar \"Formatos\" (LC_TIME=pt_BR.UTF-8)"),
                                   QStringLiteral("selecionar Brasil.. Data.. e selecionar"),
                                   QStringLiteral("o formato DD/MM/AA.")}
                           .join(QLatin1Char('\n')));
    memo->setGeometry(20, 20, 420, 190);
    memo->hide();
    return memo;
}

void TForm1::reloadLogo()
{
    // The logo is optional: a missing or unreadable file leaves the picture as it was.
    QPixmap logo;
    if (logo.load(logoFilePath(context_.settings)))
        logoLabel_->setPixmap(logo);
}

void TForm1::showAbout() { context_.dialogs.exec(*aboutBox_); }

// Gate::Right passes silently when the operator holds the right; in the remaining cases
// TFormAcessos asks for an authorisation and its result in the session decides.
bool TForm1::passesGate(const MainCommand& command)
{
    Session& session = context_.session;
    if (command.gate == Gate::None
        || (command.gate == Gate::Right && holdsRight(session.operatorRights, *command.right)))
        return true;
    // Cleared before each request, so an authorisation counts for one command and a cancelled
    // window cannot leave the previous one in force.
    session.authorisedRights = 0;
    session.authorisedMaster.clear();
    {
        TFormAcessos authorisation(context_, this);
        context_.dialogs.exec(authorisation);
    }
    if (command.gate == Gate::Master)
        return session.authorisedMaster == QLatin1String("S");
    return holdsRight(session.authorisedRights, *command.right);
}

void TForm1::runCommand(const MainCommand& command)
{
    if (!passesGate(command)) {
        context_.dialogs.message(this, QStringLiteral("       Acesso não autorizado         "));
        return;
    }
    if (command.action) {
        command.action(*this);
        return;
    }
    // Owned here so that afterClose can still read the closed window; it is destroyed on return.
    const std::unique_ptr<QDialog> window = command.window(context_, this);
    context_.dialogs.exec(*window);
    if (command.afterClose)
        command.afterClose(*this, *window);
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric pad carries KeypadModifier, so that bit is ignored. Ctrl+Enter keeps
    // another bit and goes to the base class.
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier) && pressFocusedButton(*this))
        return;
    QMainWindow::keyPressEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    context_.dialogs.message(this, QStringLiteral("** Faça backup do sistema regularmente **\n"
                                                  "** Utilize o aplicativo instalado junto com o programa  **"));
    // Leaving never depends on the database: without the exit line the operator is told it is missing.
    if (const auto refused = writeExitLine())
        context_.dialogs.error(this, QStringLiteral("A saída do sistema não pôde ser registrada no histórico.\n"
                                                    "O programa será fechado assim mesmo.\n\n")
                                         + refused->text());
    event->accept();
}

// Returns the refusal instead of throwing, because its callers are already leaving: closeEvent
// shows it, runApplication drops it. An empty result means the line was written.
std::optional<ZelmarError> TForm1::writeExitLine()
{
    try {
        writeLogLine(context_.logon, QStringLiteral("Saiu do sistema nessa data e hora "), context_.session.operatorName);
    } catch (const ZelmarError& error) {
        return error;
    }
    return std::nullopt;
}

void TForm1::keyDown(int key)
{
    if (key == Qt::Key_F2)
        openCalculator();
    else if (key == Qt::Key_F3)
        openCalendar();
}

void TForm1::openCalculator()
{
    const QString command = context_.settings.calculatorCommand();
    // Splits at spaces but keeps quoted parts whole: calc "a b" becomes calc and a b. A blank
    // command gives an empty list, which must be caught before takeFirst.
    QStringList arguments = QProcess::splitCommand(command);
    if (arguments.isEmpty()) {
        context_.dialogs.message(this, QStringLiteral("Nenhuma calculadora foi encontrada neste computador.\n"
                                                      "Informe o programa em tools/calculator no arquivo zelmar.ini."));
        return;
    }
    const QString program = arguments.takeFirst();
    // Detached, so the calculator keeps running when this program ends.
    if (!QProcess::startDetached(program, arguments))
        context_.dialogs.message(this, QStringLiteral("Não foi possível iniciar a calculadora: ") + command);
}

void TForm1::openCalendar()
{
    // The key hook still sees F3 while the calendar's own event loop runs; the flag keeps a second
    // one from opening.
    if (calendarOpen_)
        return;
    calendarOpen_ = true;
    QWidget* above = QApplication::activeModalWidget();
    // Over a modal window the calendar belongs to that window, so that it appears above it and not
    // behind.
    TFormCalender calendar(above ? above : this);
    context_.dialogs.exec(calendar);
    calendarOpen_ = false;
}

} // namespace zelmar
