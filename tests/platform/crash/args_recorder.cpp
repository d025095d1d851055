// Stands in for a program that the code under test starts: writes its
// arguments, one a line, to "<its own name>_args.txt" in the current folder,
// and ends. Started with an option that names standard input (--password-stdin,
// --appKey-stdin), it also records each line it reads there, as "stdin:<line>".
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QSaveFile file(QFileInfo(app.applicationFilePath()).fileName() + QStringLiteral("_args.txt"));
    if (!file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    QStringList lines = app.arguments().mid(1);
    const bool readsInput = std::any_of(
        lines.cbegin(), lines.cend(), [](const QString& line) { return line.endsWith(QLatin1String("-stdin")); });
    QFile input;
    if (readsInput && input.open(stdin, QIODevice::ReadOnly)) {
        for (QByteArray line = input.readLine(); !line.isEmpty(); line = input.readLine()) {
            lines << QStringLiteral("stdin:") + QString::fromUtf8(line).trimmed();
        }
    }
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    return file.commit() ? 0 : 1;
}
