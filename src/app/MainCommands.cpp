/*
 * Describes what the main window offers as three tables: commands, menus and picture buttons.
 * Menus and buttons refer to a command by its name, and mainCommand() turns that name into the
 * entry that tells which right is tested, which window is built and what happens once it closes. A
 * command reachable from several places, such as TFormProd from a menu and a button, therefore has
 * its gate stated once. The tables are built on first use and keep their entries at fixed
 * addresses until the program ends, so callers may hold references to them.
 */
#include "app/MainCommands.h"

#include "app/Unit1.h"
#include "app/UnitAjuda.h"
#include "app/UnitLogo.h"
#include "app/UnitManSen.h"
#include "app/UnitSetupRede.h"
#include "core/ZelmarError.h"
#include "labels/UnitEtiqsimples.h"
#include "labels/UnitEtiqueta.h"
#include "labels/UnitEtiqueta2.h"
#include "purchasing/UnitCompras.h"
#include "registers/UnitCCustos.h"
#include "registers/UnitCliente.h"
#include "registers/UnitEmpresa.h"
#include "registers/UnitForne.h"
#include "registers/UnitForPro.h"
#include "registers/UnitProd.h"
#include "registers/UnitTipos.h"
#include "reports/UnitExpExcel.h"
#include "reports/LedgerListingWindow.h"
#include "reports/UnitBalMen.h"
#include "reports/UnitFicMov2.h"
#include "reports/UnitImpRap.h"
#include "reports/UnitInve.h"
#include "reports/UnitLogs.h"
#include "stock/UnitKit.h"
#include "stock/UnitMovEst2.h"
#include "stock/UnitAltLan.h"
#include "stock/UnitAtuPreco.h"
#include "stock/UnitLimpa.h"
#include "reports/UnitBalCen.h"
#include "reports/UnitBalCli.h"
#include "reports/UnitContagem.h"
#include "reports/UnitContar.h"
#include "reports/UnitDatValid.h"
#include "reports/UnitEstFor.h"
#include "reports/UnitEstMin.h"
#include "reports/UnitListGeral.h"
#include "reports/UnitRelCli.h"
#include "reports/UnitRelFor.h"
#include "reports/UnitLogs.h"
#include "reports/UnitVenda.h"
#include "ui/AppContext.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>

namespace zelmar {

namespace {

// Gives a factory for a window class whose constructor takes the context and a parent. Naming the
// class in the table builds nothing yet; each run of the command makes a new window object. The
// result is converted to the unique_ptr<QDialog> of WindowFactory, so Window must derive from
// QDialog, whose virtual destructor then destroys the whole object. A class with other constructor
// arguments needs a factory of its own.
template <class Window>
WindowFactory opens()
{
    return [](AppContext& context, QWidget* parent) { return std::make_unique<Window>(context, parent); };
}

// TFormSetupRede takes the settings and the dialogs instead of the whole context, so opens<>()
// does not fit it. Both are passed on from the context that runCommand supplies when the command
// runs, not when the table is built.
WindowFactory opensSetupRede()
{
    return [](AppContext& context, QWidget* parent) {
        return std::make_unique<TFormSetupRede>(context.settings, context.dialogs, parent);
    };
}

// Runs after the window has closed but before runCommand destroys it, so its answer can still be
// read. The cast is unchecked: set this function only on an entry whose factory builds a
// TFormSetupRede. exit() merely asks the event loop to stop; runCommand returns first, and
// app.exec() in runApplication then yields 0. It also bypasses TForm1::closeEvent, where the
// closing message and the exit line are produced.
void endWhenAddressConfirmed(TForm1&, QDialog& window)
{
    // The new server address takes effect at the next start; no closing message, no exit line.
    if (static_cast<TFormSetupRede&>(window).endApplication())
        QCoreApplication::exit(0);
}

// Serves both the backup and the restore item of the setup menu, so the text shows both forms of
// the command. It only informs the operator and starts nothing.
void showBackupMessage(TForm1& form)
{
    form.context().dialogs.message(&form, QStringLiteral("**     Utilize o Aplicativo instalado          /\n"
                                                         "**     junto com o programa\n"
                                                         "**     para fazer o Backup e restauração\n"
                                                         "**     da base de dados\n"
                                                         "Comando: zelmar-admin backup (ou restore ARQUIVO)"));
}

} // namespace

// An entry needs either a window factory or an action. runCommand tests the action first and
// otherwise calls the factory, and calling an empty std::function throws std::bad_function_call.
// An entry gated by Gate::Right or Gate::Authoriser must also name a right, because passesGate
// dereferences the optional without testing it; Gate::None and Gate::Master leave it empty.
const std::vector<MainCommand>& mainCommands()
{
    // The fields follow the order of MainCommand, and those left off the end stay empty.
    // TAboutBox, Backup and Close therefore spell out two empty fields after the right, for the
    // window and afterClose, so that their function lands in action. The gates differ even for the
    // same right: an operator who holds Right::Products opens TFormProd at once (Gate::Right), but
    // still meets the authorisation window for TFormLimpa (Gate::Authoriser). The vector must stay
    // static and unchanged, since menu and button handlers keep references to its elements.
    static const std::vector<MainCommand> commands{
        {QStringLiteral("TFormMovEst2"), Gate::Right, Right::StockMovements, opens<TFormMovEst2>()},
        {QStringLiteral("TFormAjuda"), Gate::None, {}, opens<TFormAjuda>()},
        {QStringLiteral("TFormAltLan"), Gate::Right, Right::StockMovements, opens<TFormAltLan>()},
        {QStringLiteral("TFormLogs"), Gate::None, {}, opens<TFormLogs>()},
        {QStringLiteral("TFormImpRap"), Gate::Right, Right::StockBalances, opens<TFormImpRap>()},
        {QStringLiteral("TFormBalMen"), Gate::Right, Right::StockBalances, opens<TFormBalMen>()},
        {QStringLiteral("TFormEstFor"), Gate::Right, Right::StockBalances, opens<TFormEstFor>()},
        {QStringLiteral("TFormBalCen"), Gate::Right, Right::StockBalances, opens<TFormBalCen>()},
        {QStringLiteral("TFormBalCli"), Gate::Right, Right::StockBalances, opens<TFormBalCli>()},
        {QStringLiteral("TFormFicMov2"), Gate::Right, Right::MovementCards, opens<TFormFicMov2>()},
        {QStringLiteral("TFormListGeral"), Gate::None, {}, opens<TFormListGeral>()},
        {QStringLiteral("TFormEtiqueta2"), Gate::None, {}, opens<TFormEtiqueta2>()},
        {QStringLiteral("TFormEtiqueta"), Gate::None, {}, opens<TFormEtiqueta>()},
        {QStringLiteral("TFormEtiqsimples"), Gate::None, {}, opens<TFormEtiqsimples>()},
        {QStringLiteral("TFormVenda"), Gate::None, {}, opens<TFormVenda>()},
        {QStringLiteral("TFormEntrada"), Gate::Right, Right::StockMovements, opens<TFormEntrada>()},
        {QStringLiteral("TFormRelSai"), Gate::Right, Right::StockMovements, opens<TFormRelSai>()},
        {QStringLiteral("TFormRelFor"), Gate::None, {}, opens<TFormRelFor>()},
        {QStringLiteral("TFormRelCli"), Gate::None, {}, opens<TFormRelCli>()},
        {QStringLiteral("TFormInve"), Gate::None, {}, opens<TFormInve>()},
        {QStringLiteral("TFormEstMin"), Gate::None, {}, opens<TFormEstMin>()},
        {QStringLiteral("TFormContar"), Gate::None, {}, opens<TFormContar>()},
        {QStringLiteral("TFormContagem"), Gate::Right, Right::StockMovements, opens<TFormContagem>()},
        {QStringLiteral("TFormDatValid"), Gate::None, {}, opens<TFormDatValid>()},
        {QStringLiteral("TFormProd"), Gate::Right, Right::Products, opens<TFormProd>()},
        {QStringLiteral("TFormForne"), Gate::Right, Right::Registers, opens<TFormForne>()},
        {QStringLiteral("TFormCliente"), Gate::Right, Right::Registers, opens<TFormCliente>()},
        {QStringLiteral("TFormEmpresa"), Gate::None, {}, opens<TFormEmpresa>()},
        {QStringLiteral("TFormTipos"), Gate::Right, Right::Registers, opens<TFormTipos>()},
        {QStringLiteral("TFormCCustos"), Gate::Right, Right::Registers, opens<TFormCCustos>()},
        {QStringLiteral("TFormManSen"), Gate::Master, {}, opens<TFormManSen>()},
        {QStringLiteral("TFormforpro"), Gate::None, {}, opens<TFormforpro>()},
        {QStringLiteral("TFormCompras"), Gate::Right, Right::PurchaseOrders, opens<TFormCompras>()},
        {QStringLiteral("TFormKit"), Gate::Right, Right::Kits, opens<TFormKit>()},
        {QStringLiteral("TFormExpExcel"), Gate::None, {}, opens<TFormExpExcel>()},
        {QStringLiteral("TFormLogo"),
         Gate::None,
         {},
         opens<TFormLogo>(),
         [](TForm1& form, QDialog&) { form.reloadLogo(); }},
        {QStringLiteral("TAboutBox"), Gate::None, {}, {}, {}, [](TForm1& form) { form.showAbout(); }},
        {QStringLiteral("TFormSetupRede"), Gate::None, {}, opensSetupRede(), endWhenAddressConfirmed},
        {QStringLiteral("TFormAtuPreco"), Gate::None, {}, opens<TFormAtuPreco>()},
        {QStringLiteral("Backup"), Gate::None, {}, {}, {}, showBackupMessage},
        {QStringLiteral("TFormLimpa"), Gate::Authoriser, Right::Products, opens<TFormLimpa>()},
        {QStringLiteral("Close"), Gate::None, {}, {}, {}, [](TForm1& form) { form.close(); }},
    };
    return commands;
}

// Finds a command by its exact, case-sensitive name. The first match wins, so a second entry with
// the same name would never be reached. The main window calls this while it builds its menus and
// buttons, not when one is clicked, so a misspelt command in the tables below surfaces as soon as
// the window is constructed. The reference returned stays valid for the life of the program.
const MainCommand& mainCommand(const QString& name)
{
    for (const MainCommand& command : mainCommands())
        if (command.name == name)
            return command;
    // An empty name ends here too, which is why createMenus sets separators aside before it asks
    // for the command.
    throw ZelmarError(QStringLiteral("Unknown main window command '%1'").arg(name));
}

// The order of the lists is the order on the screen. In a caption, Qt takes the letter after & as
// the item's keyboard shortcut, so "&A-Movimenta Estoque" answers to A. Several items may name the
// same command: "Close" stands in the first and the last menu, "TFormAjuda" in the first and the
// sixth. A new item needs its command in mainCommands() first.
const std::vector<MainMenu>& mainMenus()
{
    // Both of its strings are empty, and createMenus recognises a separator by the empty command
    // alone. The static table copies it, so it need not outlive this call.
    const MenuItem separator;
    static const std::vector<MainMenu> menus{
        {QStringLiteral("&1-Arquivos"),
         {{QStringLiteral("&A-Movimenta Estoque"), QStringLiteral("TFormMovEst2")},
          separator,
          {QStringLiteral("&B-Manual / Ajuda"), QStringLiteral("TFormAjuda")},
          {QStringLiteral("&C-Altera Lançamento"), QStringLiteral("TFormAltLan")},
          {QStringLiteral("&D-Arquivo de Log do Sistema"), QStringLiteral("TFormLogs")},
          separator,
          {QStringLiteral("&E-Sair do Programa"), QStringLiteral("Close")}}},
        {QStringLiteral("&2-Relatorios"),
         {{QStringLiteral("&A-Posição do Estoque Atual"), QStringLiteral("TFormImpRap")},
          {QStringLiteral("&B-Balancete mensal p/mês"), QStringLiteral("TFormBalMen")},
          {QStringLiteral("&C-Relatório entrada/saida p/Fornecedor"), QStringLiteral("TFormEstFor")},
          {QStringLiteral("&D-Relatório de Saida p/Centro de Custo  "), QStringLiteral("TFormBalCen")},
          {QStringLiteral("&E-Relatório de Saida por Cliente"), QStringLiteral("TFormBalCli")},
          {QStringLiteral("&F-Ficha de Movimento"), QStringLiteral("TFormFicMov2")},
          {QStringLiteral("&G-Listagem Geral dos Produtos"), QStringLiteral("TFormListGeral")},
          {QStringLiteral("I&-Etiqueta Argox"), QStringLiteral("TFormEtiqueta2")},
          {QStringLiteral("&H-Etiquetas Cod Barra (Grandes)"), QStringLiteral("TFormEtiqueta")},
          {QStringLiteral("&Z-Etiquetas Cod Barra (Pequenas)"), QStringLiteral("TFormEtiqsimples")},
          {QStringLiteral("&R-Tabela de Venda"), QStringLiteral("TFormVenda")},
          separator,
          {QStringLiteral("&J-Relatorio de Entrada"), QStringLiteral("TFormEntrada")},
          {QStringLiteral("&L-Relatorio de Saida"), QStringLiteral("TFormRelSai")},
          separator,
          {QStringLiteral("&M-Listagem de Fornecedor"), QStringLiteral("TFormRelFor")},
          {QStringLiteral("&N-Listagem de Clientes"), QStringLiteral("TFormRelCli")},
          {QStringLiteral("&O-Inventário"), QStringLiteral("TFormInve")},
          {QStringLiteral("&P-Estoque Minimo"), QStringLiteral("TFormEstMin")},
          {QStringLiteral("&Q-Contar Estoque"), QStringLiteral("TFormContar")},
          {QStringLiteral("&S-Contagem e Ajuste de Estoque"), QStringLiteral("TFormContagem")},
          {QStringLiteral("&R-Relatório validade produtos"), QStringLiteral("TFormDatValid")}}},
        {QStringLiteral("&3-Cadastros"),
         {{QStringLiteral("&A-Cadastro de Produtos"), QStringLiteral("TFormProd")},
          {QStringLiteral("&B-Cadastro de Fornecedor"), QStringLiteral("TFormForne")},
          {QStringLiteral("&C-Cadastro de Cliente"), QStringLiteral("TFormCliente")},
          {QStringLiteral("&D-Cadastro da Empresa"), QStringLiteral("TFormEmpresa")},
          separator,
          {QStringLiteral("&E-Cadastro de Familia / Grupos"), QStringLiteral("TFormTipos")},
          {QStringLiteral("&F-Cadastro de Centro de Custo "), QStringLiteral("TFormCCustos")},
          separator,
          {QStringLiteral("&G-Manutenção de Senha"), QStringLiteral("TFormManSen")},
          {QStringLiteral("&J-Alterar Arq (Forne x Prod)"), QStringLiteral("TFormforpro")}}},
        {QStringLiteral("&4-Controle de Compras"),
         {separator, {QStringLiteral("&A-Cadastro de Pedido"), QStringLiteral("TFormCompras")}, separator}},
        {QStringLiteral("&5-Exporta"), {{QStringLiteral("&A-Exporta arquivo para Excel"), QStringLiteral("TFormExpExcel")}}},
        {QStringLiteral("&6-Setup"),
         {{QStringLiteral("&X-Altera o Logo da Empresa"), QStringLiteral("TFormLogo")},
          {QStringLiteral("&B-About Tessina"), QStringLiteral("TAboutBox")},
          {QStringLiteral("&C-Ajuda / Manual"), QStringLiteral("TFormAjuda")},
          separator,
          {QStringLiteral("&E-Setup Configura Rede (IP Servidor)"), QStringLiteral("TFormSetupRede")},
          separator,
          {QStringLiteral("&D-Atualiza Preços (Custo/Venda)"), QStringLiteral("TFormAtuPreco")},
          separator,
          {QStringLiteral("&H-Copia de Segurança (Backup)"), QStringLiteral("Backup")},
          {QStringLiteral("&J-Copia de Segurança (Restore)"), QStringLiteral("Backup")},
          separator,
          {QStringLiteral("&L-Inicializar todos os arquivos  (Zerar)"), QStringLiteral("TFormLimpa")}}},
        {QStringLiteral("&7-Sair do Programa"), {{QStringLiteral("&A-Sair do Programa"), QStringLiteral("Close")}}},
    };
    return menus;
}

// The order counts for more than the layout: createPictureButtons numbers the object names by it
// and gives the first entry the focus, so Enter runs TFormProd when the window opens. Inserting an
// entry renames the buttons after it. Since a button only names a command, it passes the same gate
// as a menu item with that command. TFormKit stands in no menu, so without its button nothing in
// these tables would open it.
const std::vector<PictureButton>& pictureButtons()
{
    // Each entry carries two glyphs because an icon theme may be absent or lack the name. The
    // second is a QStyle constant rather than an icon, as the picture can only be had from the
    // style of the window that builds the button.
    static const std::vector<PictureButton> buttons{
        {QStringLiteral("Produtos"), QStringLiteral("Cadastro de produtos e serviços"), QStringLiteral("TFormProd"),
         QStringLiteral("package-x-generic"), QStyle::SP_DirIcon},
        {QStringLiteral("Movimento Estoque"), QStringLiteral("Lançar entradas e saidas de produtos no estoque."),
         QStringLiteral("TFormMovEst2"), QStringLiteral("view-refresh"), QStyle::SP_BrowserReload},
        {QStringLiteral("Composição de produtos"), QStringLiteral("Agendamente de serviços"), QStringLiteral("TFormKit"),
         QStringLiteral("view-list"), QStyle::SP_FileDialogListView},
        {QStringLiteral("Controle de compras"), QStringLiteral("Lançar despesas diarias"), QStringLiteral("TFormCompras"),
         QStringLiteral("document-new"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("Relatorio do estoque"), QStringLiteral("Imprimir movimento diario do caixa"),
         QStringLiteral("TFormImpRap"), QStringLiteral("document-print"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Ficha do produto"), QStringLiteral("Imprimir movimento diario do caixa"),
         QStringLiteral("TFormFicMov2"), QStringLiteral("document-properties"), QStyle::SP_FileIcon},
        {QStringLiteral("Sair do Sistema"), QStringLiteral("Sair do sistema."), QStringLiteral("Close"),
         QStringLiteral("system-log-out"), QStyle::SP_DialogCloseButton},
    };
    return buttons;
}

} // namespace zelmar
