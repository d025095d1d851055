// Stands in for a program that the code under test starts: writes its
// arguments, one a line, to "<its own name>_args.txt" in the current folder,
// and ends.
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QSaveFile file(QFileInfo(app.applicationFilePath()).fileName() + QStringLiteral("_args.txt"));
    if (!file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    file.write(app.arguments().mid(1).join(QLatin1Char('\n')).toUtf8());
    return file.commit() ? 0 : 1;
}
