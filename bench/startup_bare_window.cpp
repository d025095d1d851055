// The baseline of bench/startup.sh: a bare Qt window of the login window's
// size, shown as soon as the application object exists.
#include "os/FirstWindowProbe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    peltra::os::FirstWindowProbe::installIfRequested();
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(356, 494);
    window.show();
    return QApplication::exec();
}
