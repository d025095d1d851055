#include "support/LogCapture.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace peltra::test {

namespace {

// What the handler uses. Lines come from every thread that logs (the engine's,
// the player's, a local server's), and a thread may still log while the
// process exits and destroys its static objects: the state is made once and
// never freed, so the handler never touches a destroyed object.
struct Capture
{
    // The list is only touched under its mutex.
    QMutex linesLock;
    QStringList lines;
    // Qt Test's own handler is not safe to enter from two threads at once:
    // one message at a time.
    QMutex forwarding;
    std::atomic<QtMessageHandler> previous { nullptr };
    // Set when the process has begun to exit.
    std::atomic_bool ending { false };
    bool exitHookInstalled = false;
};

Capture& state()
{
    static auto* capture = new Capture;
    return *capture;
}

void capture(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    Capture& s = state();
    if (s.ending) {
        // The test framework's logger may already be gone.
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    {
        QMutexLocker locker(&s.linesLock);
        s.lines << text;
    }
    QMutexLocker forwardLocker(&s.forwarding);
    if (QtMessageHandler previous = s.previous.load()) {
        previous(type, context, text);
    }
}

// Runs when the process exits (the return from main or std::exit), before
// the static objects made before the capture started are destroyed: from
// then on lines go to Qt's default output, not to the test framework's.
void endOfProcess()
{
    state().ending = true;
    qInstallMessageHandler(nullptr);
}

} // namespace

void LogCapture::start()
{
    if (!m_started) {
        clear();
        Capture& s = state();
        if (!s.exitHookInstalled) {
            s.exitHookInstalled = true;
            std::atexit(endOfProcess);
        }
        s.previous = qInstallMessageHandler(capture);
        m_started = true;
    }
}

void LogCapture::stop()
{
    if (m_started) {
        Capture& s = state();
        // At the process's end the framework's handler is no place to go back to.
        if (!s.ending) {
            qInstallMessageHandler(s.previous.load());
        }
        s.previous = nullptr;
        m_started = false;
    }
}

LogCapture::~LogCapture()
{
    stop();
}

QStringList LogCapture::lines() const
{
    Capture& s = state();
    QMutexLocker locker(&s.linesLock);
    return s.lines;
}

void LogCapture::clear()
{
    Capture& s = state();
    QMutexLocker locker(&s.linesLock);
    s.lines.clear();
}

} // namespace peltra::test
