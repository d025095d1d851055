/*
 * Prepares for a crash at start and reacts when one comes. installCrashReporter builds the sender
 * and registers crashReportCallback with it; reserveCrashReporterMemory has an effect only after
 * that. On a crash the callback first starts the restart tool, unless an exit was already
 * requested, and then gives the sender a user name and the log files.
 */
#include "app/startup/CrashReporter.h"

#include "app/startup/RSiblingProgram.h"
#include "crash/CrashReportNames.h"
#include "crash/MiniDmpSender.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RLog.h"
#include "rutility/RUtilityLib.h"
#include "widgets/AppExit.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QUrl>

#include <memory>

namespace {

// The shared pointer owns the sender; the raw one only mirrors it for crashReporter() and is null
// until the install. Both must be set together.
std::shared_ptr<MiniDmpSender> s_reporter;
MiniDmpSender* s_reporterRaw = nullptr;

constexpr int kBufferSize = 260;

// Copies the text into the cleared buffer, cut to fit with the terminating zero.
void fillBuffer(wchar_t* buffer, const QString& text)
{
    // toWCharArray writes no terminator, so these zeros are what ends the text. Of 300 characters
    // the first 259 are copied and buffer[259] stays zero.
    for (int i = 0; i < kBufferSize; ++i) {
        buffer[i] = 0;
    }
    text.left(kBufferSize - 1).toWCharArray(buffer);
}

} // namespace

MiniDmpSender* crashReporter()
{
    return s_reporterRaw;
}

namespace CrashReporter {

// Keeps the path already in the setting and appends to it: a path of "/api" becomes
// "/api/applog/appLogData.do".
QString uploadAddress()
{
    QUrl url(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ApiLogServer")), QUrl::TolerantMode);
    url.setPath(url.path(QUrl::FullyDecoded) + QStringLiteral("/applog/appLogData.do"), QUrl::DecodedMode);
    return url.toString();
}

QStringList restartArguments()
{
    RGlobalConfig* config = RGlobalConfig::getInstance();
    return { QStringLiteral("--server"), uploadAddress(), QStringLiteral("--appId"),
        config->getConfig(QStringLiteral("appId")), QStringLiteral("--appKey-stdin"), QStringLiteral("--cid"),
        QStringLiteral("10"), QStringLiteral("--label"), QStringLiteral("2") };
}

// Waits in place at each step, so it needs no running event loop: up to 30 s for the start and 5 s
// for the key. A QProcess kills its running child when destroyed, so the object must stay alive.
// Closing the channel gives the tool the end of its input.
void startRestartTool()
{
    const QString program = RSiblingProgram::path(QStringLiteral("RRestartProcess.exe"));
    if (program.isEmpty()) {
        qInfo().noquote() << "sibling program missing: RRestartProcess.exe";
        return;
    }
    // Not released: the tool outlives the client. The application key goes
    // on its standard input, where no other user of the machine can read it.
    auto* tool = new QProcess;
    tool->setProgram(program);
    tool->setArguments(restartArguments());
    // Nobody reads what it writes: its log file has it.
    tool->setStandardOutputFile(QProcess::nullDevice());
    tool->setStandardErrorFile(QProcess::nullDevice());
    tool->start(QIODevice::ReadWrite);
    if (tool->waitForStarted(30000)) {
        tool->write(RGlobalConfig::getInstance()->getAPPKey().toUtf8() + '\n');
        tool->waitForBytesWritten(5000);
        tool->closeWriteChannel();
    }
}

} // namespace CrashReporter

void installCrashReporter()
{
    std::string version;
    GetFileVersionAttr(QCoreApplication::applicationFilePath().toStdString(), version, 9);
    // The named strings keep the memory behind the c_str() pointers alive during the constructor
    // call.
    const std::wstring database = crashreport::databaseName().toStdWString();
    const std::wstring application = crashreport::applicationName().toStdWString();
    const std::wstring versionText = QString::fromStdString(version).toStdWString();
    s_reporter
        = std::make_shared<MiniDmpSender>(database.c_str(), application.c_str(), versionText.c_str(), nullptr, 0x2013);
    s_reporterRaw = s_reporter.get();
    s_reporter->setCallback(crashReportCallback);
}

void reserveCrashReporterMemory()
{
    if (s_reporter) {
        // 20 * 1024 * 1024 bytes.
        s_reporter->setGuardByteBufferSize(20971520);
    }
}

// The restart comes before the check of s_reporter, so it does not depend on the sender.
bool crashReportCallback(unsigned int, void*, void*)
{
    // A client the user (or the client itself) was ending stays ended.
    if (!exitRequested()) {
        CrashReporter::startRestartTool();
    }
    if (!s_reporter) {
        return false;
    }
    wchar_t buffer[kBufferSize];
    QString user = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    if (user.isEmpty()) {
        user = QStringLiteral("unknown");
    }
    fillBuffer(buffer, user);
    s_reporter->setDefaultUserName(buffer);
    s_reporter->setDefaultUserEmail(L"");
    s_reporter->setDefaultUserDescription(L"");
    const QString folder = QDir::currentPath();
    const QString date = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    wchar_t scratch[kBufferSize];
    addLogFileToBugSplat(s_reporter, scratch, date);
    for (const char* format : { "%1/log/restart_log_%2.txt", "%1/log/log_helper_%2.txt", "%1/log/test_log_%2.txt" }) {
        // The two-argument arg() fills both markers in one pass, so a "%2" inside the folder name
        // is left alone.
        fillBuffer(buffer, QString::fromLatin1(format).arg(folder, date));
        s_reporter->sendAdditionalFile(buffer);
    }
    return false;
}
