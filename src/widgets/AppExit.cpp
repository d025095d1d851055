#include "widgets/AppExit.h"

#include "localserver/RLocalServer.h"
#include "rutility/RUtilityLib.h"
#include "widgets/MyMessageBox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThreadPool>

#include <atomic>
#include <cstdlib>
#include <vector>

void showTipBox(const QString& text)
{
    MyMessageBox::showMessage(nullptr, QStringLiteral("提示"), text, true, QString());
}

void logAndShowTipBox(const QString& text)
{
    qInfo().noquote() << text;
    showTipBox(text);
}

namespace {

std::vector<std::function<void()>>& exitSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

std::atomic_bool s_exitRequested { false };
bool s_exitStepsRan = false;

} // namespace

void addExitStep(std::function<void()> step)
{
    exitSteps().push_back(std::move(step));
}

void runExitSteps()
{
    s_exitRequested = true;
    if (s_exitStepsRan) {
        return;
    }
    s_exitStepsRan = true;
    const std::vector<std::function<void()>> steps = std::move(exitSteps());
    exitSteps().clear();
    for (const std::function<void()>& step : steps) {
        step();
    }
}

bool exitRequested()
{
    return s_exitRequested;
}

void exitApplication(int status)
{
    s_exitRequested = true;
    // A local server's thread would go on serving (and logging) while the
    // exit tears down what it uses: every one ends first.
    RLocalServer::stopAll();
    // The process ends without returning to main: what the end of the event
    // loop would do happens here, while the application object and the web
    // engine are still there. Windows left to the destructors of static
    // objects would be deleted after the parts they use (web views after the
    // web engine's own statics, windows after widgets they point to).
    if (QCoreApplication* app = QCoreApplication::instance(); app && !s_exitStepsRan) {
        QMetaObject::invokeMethod(app, "aboutToQuit", Qt::DirectConnection);
    }
    runExitSteps();
    // No thread of ours may run into the static destructors that std::exit
    // runs: the RTC engine's thread went with the about-to-quit signal, and
    // the jobs on the global pool (image and file writes, table loads, frame
    // decodes) finish here.
    QThreadPool::globalInstance()->waitForDone();
    uninitNano();
    std::exit(status);
}
