#include "AdminCommand.h"

#include "core/Settings.h"
#include "core/ZelmarError.h"
#include "data/DatabaseBackup.h"

namespace zelmar {

int reportingFailure(const CommandRun& run, const std::function<int()>& work)
{
    try {
        return work();
    } catch (const ZelmarError& e) {
        run.err << e.text() << Qt::endl;
        return 1;
    }
}

RestoreRequest restoreRequestOf(const CommandRun& run)
{
    return {run.args[0], run.args.value(1, run.settings.databasePath()), run.settings.databasePassword(),
            run.options.contains(QLatin1String("--replace"))};
}

ProgressLine progressTo(QTextStream& out)
{
    return [&out](const QString& line) {
        const QString text = backupProgressText(line);
        if (!text.isEmpty())
            out << text << Qt::endl;
    };
}

} // namespace zelmar
