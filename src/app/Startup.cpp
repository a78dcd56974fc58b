#include "app/Startup.h"

#include "app/AppIdentity.h"
#include "app/StartupPrompts.h"
#include "app/Unit1.h"
#include "core/Settings.h"
#include "core/TerminationSignals.h"
#include "core/ZelmarError.h"
#include "data/UnitLogon.h"
#include "data/UnitTabela.h"
#include "reports/engine/ReportFonts.h"
#include "ui/AppContext.h"
#include "ui/Application.h"
#include "ui/QtDialogs.h"

#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zelmar {

int runApplication(Application& app)
{
    // The application's title: message boxes carry it and the desktop names the application by it. As the
    // name rather than the display name, so that it is not appended to every window's caption.
    app.setApplicationName(QStringLiteral("Controle de Zelmar / Tessina - Firebird"));
    applyApplicationIdentity(app);
    // Without a desktop's platform theme the glyphs still come from the usual icon theme when it is installed.
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    reports::installReportFontSubstitutions();
    // Numbers follow the system's Portuguese settings, and Brazil's where the system is set otherwise.
    if (QLocale::system().language() != QLocale::Portuguese)
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The operators work in Brazilian Portuguese: Qt's own buttons ("Sim", "Não", "Cancelar") too.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    Settings settings;
    QDir().mkpath(settings.installationFolder());
    QtDialogs dialogs;
    app.setErrorSink([&dialogs](const QString& message) { dialogs.error(nullptr, message); });
    app.setNoticeSink([&dialogs](QWidget* box, const QString& message) { dialogs.notice(box, message); });
    // A logout or `kill` ends every event loop, modal windows' too; a list being posted stops after its line.
    const TerminationSignals terminationSignals;

    TLOGON logon;
    QString serverAddress;
    TLOGON::StartResult started = TLOGON::StartResult::Unconnected;
    try {
        StartupPrompts prompts(dialogs);
        started = logon.DataModuleCreate(settings, prompts, serverAddress);
    } catch (const ZelmarError& e) {
        dialogs.error(nullptr, e.text());
    }
    if (started == TLOGON::StartResult::Aborted)
        return 0;
    if (started != TLOGON::StartResult::Connected)
        return 1; // the error box said why; a login could only refuse every operator

    TTabela tables(logon.Logon());
    AppContext context{settings, dialogs, logon, tables, Session{}};
    context.session.serverAddress = serverAddress;

    TForm1 form(context);
    if (!form.loggedIn())
        return 0;
    form.show();
    const int result = app.exec();
    // The main window was not closed, so it did not write the exit line; nobody is there to read a refusal.
    if (TerminationSignals::requested())
        form.writeExitLine();
    return result;
}

} // namespace zelmar
