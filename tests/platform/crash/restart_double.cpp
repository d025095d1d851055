// Stands in for the restart tool: writes its arguments, one a line, to
// "restart_double_args.txt" in the current folder, and ends.
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QSaveFile file(QStringLiteral("restart_double_args.txt"));
    if (!file.open(QIODevice::WriteOnly)) {
        return 1;
    }
    file.write(app.arguments().mid(1).join(QLatin1Char('\n')).toUtf8());
    return file.commit() ? 0 : 1;
}
