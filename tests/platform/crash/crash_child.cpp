// Installs the crash reporter as the client does, then crashes the way its
// first argument says: "segv", "abort", "thread" (a fault in another thread),
// "uninstalled" (a fault after the reporter is gone) or "none" (no crash).
#include "crash/MiniDmpSender.h"
#include "os/ProgramLauncher.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QProcess>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

std::unique_ptr<MiniDmpSender> g_reporter;

bool onCrash(unsigned int, void*, void*)
{
    // What the client's callback does: start the restart tool with the log
    // server and the application's credentials (the key on its standard
    // input), name the user, attach logs.
    auto* tool = new QProcess;
    tool->start(peltra::os::siblingProgramPath(QStringLiteral("RRestartProcess.exe")),
        { QStringLiteral("--server"), QStringLiteral("http://127.0.0.1:1/applog/appLogData.do"),
            QStringLiteral("--appId"), QStringLiteral("app-1"), QStringLiteral("--appKey-stdin"),
            QStringLiteral("--cid"), QStringLiteral("10"), QStringLiteral("--label"), QStringLiteral("2") },
        QIODevice::ReadWrite);
    if (tool->waitForStarted(30000)) {
        tool->write("key-1\n");
        tool->waitForBytesWritten(5000);
        tool->closeWriteChannel();
    }
    g_reporter->setDefaultUserName(L"10086");
    g_reporter->setDefaultUserEmail(L"");
    g_reporter->setDefaultUserDescription(L"");
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (const QString& format :
        { QStringLiteral("%1/log/restart_log_%2.txt"), QStringLiteral("%1/log/log_helper_%2.txt") }) {
        const std::wstring path = format.arg(QDir::currentPath(), date).toStdWString();
        g_reporter->sendAdditionalFile(path.c_str());
    }
    return false;
}

void fault()
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString mode = app.arguments().value(1);
    g_reporter = std::make_unique<MiniDmpSender>(L"nalvex", L"Peltra", L"1.2.3", nullptr, 0x2013);
    g_reporter->setGuardByteBufferSize(20 * 1024 * 1024);
    g_reporter->setCallback(onCrash);
    if (mode == QLatin1String("segv")) {
        fault();
    } else if (mode == QLatin1String("abort")) {
        std::abort();
    } else if (mode == QLatin1String("thread")) {
        std::thread([] { fault(); }).join();
    } else if (mode == QLatin1String("uninstalled")) {
        g_reporter.reset();
        fault();
    }
    g_reporter.reset();
    return 0;
}
