#include "app/TraceMenu.h"

#include "base/Context.h"

QString traceLogPath(const QString& programFolder)
{
    const QString name = QStringLiteral("HozonFL.txt");
    if (programFolder.isEmpty() || programFolder.endsWith(QLatin1Char('/')))
        return programFolder + name;
    return programFolder + QLatin1Char('/') + name;
}

void openM_Click(Context& ctx, const QString& programFolder)
{
    ctx.trace.start(1, traceLogPath(programFolder));
}

void openM2_Click(Context& ctx, const QString& programFolder)
{
    ctx.trace.start(2, traceLogPath(programFolder));
}

void closeM_Click(Context& ctx)
{
    // "close" in mode 2 closes as well: a log the menu cannot end would stay open
    // until the program ends.
    ctx.trace.close();
}
