// Lays every common widget out in one window, saves it as a PNG and fails when
// anything was logged at warning level or above while doing so.
#include "Gallery.h"
#include "GiftPanelShot.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

int g_warnings = 0;

// The off-screen platform has no stacking: it says so when a window the host
// asked for is raised as it is presented, which is no fault of the widget.
bool offscreenCannotRaise(const QString& message)
{
    return message == QLatin1String("This plugin does not support raise()");
}

void countingHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !offscreenCannotRaise(message)) {
        ++g_warnings;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A private runtime folder when the session has none (headless runs).
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir::tempPath() + QStringLiteral("/peltra-gallery-runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    qInstallMessageHandler(countingHandler);
    QApplication app(argc, argv);
    // The shots end the program themselves, also between two windows.
    app.setQuitOnLastWindowClosed(false);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery.png");
    const QString world = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("src/resources/world");

    QWidget* window = gallery::buildGallery(world);
    window->show();
    // Let animations, layouts and asynchronous pictures settle before the shot.
    QTimer::singleShot(1500, &app, [&] {
        const bool saved = window->grab().save(output, "PNG");
        std::fprintf(stdout, "%s %s\n", saved ? "saved" : "could not save", qPrintable(QDir(output).absolutePath()));
        delete window;
        // The second shot: the native gift panel against the embedded server.
        gallery::shootGiftPanel(
            output, world, [&app, saved](bool shotSaved) { app.exit(saved && shotSaved && g_warnings == 0 ? 0 : 1); });
    });
    const int result = app.exec();
    if (g_warnings > 0) {
        std::fprintf(stderr, "%d warning(s) logged\n", g_warnings);
    }
    return result;
}
