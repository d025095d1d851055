#include "app/startup/CrashReporter.h"
#include "app/startup/MemoryMonitor.h"
#include "app/startup/RLauncher.h"
#include "app/startup/RQuitSignals.h"
#include "app/startup/RSiblingProgram.h"
#include "app/startup/RStartupHooks.h"
#include "app/startup/RStartupSteps.h"
#include "app/startup/RTestManager.h"
#include "live/manager/RLiveMgr.h"
#include "os/FirstWindowProbe.h"
#include "os/FreeMemory.h"
#include "rnetwork/RNetWork.h"
#include "rutility/RLog.h"
#include "rutility/rrUtility.h"
#include "web/rGlobalWidgetManager.h"
#include "widgets/AppExit.h"
#include "widgets/WidgetResources.h"

#include <QApplication>
#include <QDebug>
#include <QIcon>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // Lines of the start-up before the log file is set up (a damaged configuration) reach it too.
    rlog::keepEarlyLines();
    auto memoryMonitor = std::make_unique<MemoryMonitor>();
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);

    // Remote debugging of the web views only when the configuration asks for it.
    RGlobalConfig::getInstance()->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json"));
    const QString debugPort = RStartupSteps::remoteDebuggingPort();
    if (!debugPort.isEmpty()) {
        qputenv("QTWEBENGINE_REMOTE_DEBUGGING", debugPort.toUtf8());
    }
    // The web engine's sandbox refuses to start for the superuser and takes
    // the whole process down with it (the first page shown ends the client).
    // Started as root (a container, a bare test machine), the pages run
    // without it, and the log says so.
    const bool webSandboxOff = geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    if (webSandboxOff) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
        RStartupSteps::webEngineFlags(
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")));
    qputenv("QT_LOGGING_RULES", "js.critical=false");

    const bool noOpenGl = RStartupSteps::skipOpenGlOnX11();
    static QtMessageHandler s_handler = nullptr;
    if (noOpenGl) {
        s_handler = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!RStartupSteps::isNoOpenGlNotice(text)) {
                s_handler(type, context, text);
            }
        });
    }

    auto app = std::make_unique<QApplication>(argc, argv);
    if (noOpenGl) {
        qInstallMessageHandler(s_handler);
    }
    QApplication::setApplicationName(QStringLiteral("Peltra"));
    // Ended by the desktop (logging out, shutting down) or from a terminal,
    // the client quits as from its tray instead of dying with its files open.
    RQuitSignals::install();
    RStartupSteps::installQtTranslations();
    peltra::os::FirstWindowProbe::installIfRequested();

    bool testMode = false;
    bool pauseAndExit = false;
    RTestManager* tests = RTestManager::getInstance();
    tests->run(QCoreApplication::arguments(), &testMode, &pauseAndExit);
    if (pauseAndExit) {
        // The pause waits for a key only when someone sits at a terminal.
        if (isatty(STDIN_FILENO)) {
            std::puts("Press Enter to continue . . .");
            std::getchar();
        }
        app.reset();
        memoryMonitor.reset();
        return tests->m_plainResult;
    }
    if (testMode) {
        QTimer::singleShot(10000, tests, [tests] { tests->runSelected(); });
    }

    peltra::initWidgetResources();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/KyLogo.ico")));
    RStartupSteps::prepareLoginWindowAside();
    RGlobalConfig::getInstance()->loadConfigFromFile(QStringLiteral("Config/GlobalConfig.json"));
    initRLog(true, false);

    QString fileVersion;
    QString productVersion;
    rrUtility::getFileVersionInfo(fileVersion, productVersion);
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("appVersion"), productVersion);
    qInfo() << "PC端版本号:" << fileVersion << productVersion;
    qInfo() << "Windows版本号:" << rrUtility::getWindowsVersion();
    if (webSandboxOff) {
        qInfo() << "started as root: web pages run without the web engine's sandbox";
    }
    const QString mac = rrUtility::GetMACAddress();
    RGlobalConfig::getInstance()->setConfig(QStringLiteral("deviceId"), mac);
    qInfo() << "MAC地址:" << mac;

    QObject::connect(RWsComm::getInstance(), &RWsComm::sigConnected, app.get(),
        [] { qInfo().noquote() << "Peltra: connected to the server at" << RWsComm::getInstance()->serverUrl(); });
    initRNetWork(RStartupSteps::resetWorldRequested(QCoreApplication::arguments()));
    RSingleton<RProtoKeyMgr>::getInstance()->loadProtoKeyFromFile(QStringLiteral("Config/ProtoKey.json"));
    installCrashReporter();
    if (!testMode) {
        RStartupSteps::readCommandLine(QCoreApplication::arguments());
    }
    // The other windows and look-ups of the higher floors that lower ones open.
    RStartupHooks::install();
    RLauncher::getInstance()->sltStart();
    // What the login window does not need comes once it is on screen.
    RLauncher::getInstance()->afterLoginShown([] {
        // The live manager (it answers rSignalsMgr::sigReStart itself and
        // holds the tray) and the shared windows' owner (it registers them
        // with the lower floors that open them, and its page hub listens to
        // the live manager) come once the login window is on screen: the
        // window needs them only when the host signs in, and making them (the
        // RTC engine, the tray) took the start some milliseconds.
        RLiveMgr::getInstance();
        rGlobalWidgetManager::getInstance();
#ifdef Q_OS_WIN
        // Nobody sees or waits for the batch file; starting a program forks
        // the whole process, which the login window's first paint need not
        // wait for. Sibling programs are looked up in the application's folder.
        // A Windows batch file that hides a folder, as its name says: other
        // systems ship no such file, so they do not try it.
        RSiblingProgram::startDetached(QStringLiteral("hideDir.bat"), {});
#endif
        // A long live decodes picture after picture: their memory goes back
        // to the system when they go, instead of staying in the heap. (Before
        // the login window the heap keeps the few large blocks its first
        // paint makes and frees again, which fresh pages each time slowed.)
        peltra::os::keepLargeBlocksApart();
        // The login window shows no emoji; reading the font files waits for it.
        RStartupSteps::registerFonts();
        RStartupSteps::checkDisk();
        RStartupSteps::clearOldLogs();
        reserveCrashReporterMemory();
    });

    // What ends the program after its windows (which go on the application's
    // about-to-quit signal), whether the event loop returns or the client
    // ends itself from inside it (exitApplication).
    addExitStep([] {
        rGlobalWidgetManager::getInstance()->release();
        unInitRNetWork();
        RLiveMgr::getInstance()->shutdownLive();
    });
    // The memory monitor's worker has ended before the process does.
    addExitStep([monitor = memoryMonitor.get()] { monitor->stopAndWait(); });

    const int status = QApplication::exec();

    runExitSteps();
    app.reset();
    memoryMonitor.reset();
    return status;
}
