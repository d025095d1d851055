// AvSideTool: housekeeping beside the client.
//
//   AvSideTool clearOldFiles [<folder>] [--max-age-days <n>]
//
// Removes files older than n days (default 7) from the folder, which must lie
// inside the client's "log/" or "res/temp/" folder (see OldFileCleaner), or,
// without a folder, from both. Exit codes: 0 done, 1 unknown command, 2
// folder refused.
#include "OldFileCleaner.h"
#include "ToolLog.h"

#include <QCommandLineParser>
#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    QCommandLineOption maxAge(QStringLiteral("max-age-days"), QStringLiteral("Age of the files to remove."),
        QStringLiteral("days"), QStringLiteral("7"));
    parser.addOption(maxAge);
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("clearOldFiles"));
    parser.parse(app.arguments());
    ToolLog log(QStringLiteral("sidetool_log"));

    const QStringList args = parser.positionalArguments();
    if (args.value(0) != QLatin1String("clearOldFiles")) {
        log.line(QStringLiteral("unknown command: %1").arg(args.join(QLatin1Char(' '))));
        return 1;
    }
    bool ok = false;
    const int days = parser.value(maxAge).toInt(&ok);
    const QDateTime olderThan = QDateTime::currentDateTime().addDays(-(ok && days >= 0 ? days : 7));
    OldFileCleaner cleaner(olderThan);
    const QString folder = args.value(1);
    if (folder.isEmpty()) {
        cleaner.clearAll();
        log.line(QStringLiteral("clearOldFiles: removed %1 files older than %2 (%3 could not be removed)")
                     .arg(cleaner.removed())
                     .arg(olderThan.toString(Qt::ISODate))
                     .arg(cleaner.failed()));
        return 0;
    }
    QString why;
    if (!cleaner.clear(folder, &why)) {
        log.line(QStringLiteral("clearOldFiles: refused %1: %2").arg(folder, why));
        return 2;
    }
    log.line(QStringLiteral("clearOldFiles %1: removed %2 files older than %3 (%4 could not be removed)")
                 .arg(folder)
                 .arg(cleaner.removed())
                 .arg(olderThan.toString(Qt::ISODate))
                 .arg(cleaner.failed()));
    return 0;
}
