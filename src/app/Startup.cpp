#include "app/Startup.h"

#include "app/AppContext.h"
#include "app/Application.h"
#include "app/QtDialogs.h"
#include "app/Settings.h"
#include "app/UnitLogon.h"
#include "app/UnitTabela.h"
#include "app/ZelmarError.h"

#include <QDir>

namespace zelmar {

int runApplication(Application& app)
{
    app.setApplicationDisplayName(QStringLiteral("Controle de Zelmar / Tessina - Firebird"));
    Settings settings;
    QDir().mkpath(settings.installationFolder());
    QtDialogs dialogs;
    app.setErrorSink([&dialogs](const QString& message) { dialogs.error(nullptr, message); });

    TLOGON logon;
    QString serverAddress;
    TLOGON::StartResult started = TLOGON::StartResult::Unconnected;
    try {
        started = logon.DataModuleCreate(settings, dialogs, serverAddress);
    } catch (const ZelmarError& e) {
        dialogs.error(nullptr, e.text());
    }
    if (started == TLOGON::StartResult::Aborted)
        return 0;

    TTabela tables(logon.Logon());
    AppContext context{settings, dialogs, logon, tables, Session{}};
    context.session.serverAddress = serverAddress;

    dialogs.message(nullptr, started == TLOGON::StartResult::Connected
                                 ? QStringLiteral("Conectado ao banco de dados %1.\nA janela principal ainda não está disponível.")
                                       .arg(logon.Logon().databaseName())
                                 : QStringLiteral("Sem conexão com o banco de dados.\nA janela principal ainda não está disponível."));
    return 0;
}

} // namespace zelmar
