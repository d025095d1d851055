// libRRCefView: renders the pages of the client's browser views. The client
// starts it with the name of the local server to listen on and the rendering
// mode ("0" native child window, "1" off-screen), and talks to it only over
// that local server. It ends a few seconds after its last client went away,
// and when the program that started it ends.
#include "CefViewServer.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        // Headless: software rendering, also for a shown view.
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
        if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
            qputenv("QT_QUICK_BACKEND", "software");
        }
    }
    QApplication app(argc, argv);
    // Windows come and go with the client's views; the process ends on its own terms.
    app.setQuitOnLastWindowClosed(false);
    QStringList args = app.arguments();
    args.removeFirst();
    // Quotes around an argument are dropped, whoever passed them.
    for (QString& arg : args) {
        if (arg.size() >= 2 && arg.startsWith(QLatin1Char('"')) && arg.endsWith(QLatin1Char('"'))) {
            arg = arg.mid(1, arg.size() - 2);
        }
    }
    if (args.size() < 2 || args.at(0).isEmpty()
        || (args.at(1) != QLatin1String("0") && args.at(1) != QLatin1String("1"))) {
        QTextStream(stderr) << "usage: libRRCefView <server name> <mode 0|1>\n";
        return 2;
    }
    CefViewServer server(args.at(0), args.at(1).toInt());
    if (!server.listen()) {
        return 1;
    }
    return app.exec();
}
