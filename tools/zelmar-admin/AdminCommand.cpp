#include "AdminCommand.h"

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

ProgressLine progressTo(QTextStream& out)
{
    return [&out](const QString& line) {
        const QString text = backupProgressText(line);
        if (!text.isEmpty())
            out << text << Qt::endl;
    };
}

} // namespace zelmar
