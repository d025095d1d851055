// Stands in for a program that the code under test starts: writes its
// arguments, one a line, to "<its own name>_args.txt" in the current folder,
// and ends. Started with --username but no --password, it also records the
// line it reads on its standard input, as "stdin:<line>".
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QSaveFile file(QFileInfo(app.applicationFilePath()).fileName() + QStringLiteral("_args.txt"));
    if (!file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    QStringList lines = app.arguments().mid(1);
    if (lines.contains(QStringLiteral("--username")) && !lines.contains(QStringLiteral("--password"))) {
        QFile input;
        if (input.open(stdin, QIODevice::ReadOnly)) {
            lines << QStringLiteral("stdin:") + QString::fromUtf8(input.readLine()).trimmed();
        }
    }
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    return file.commit() ? 0 : 1;
}
