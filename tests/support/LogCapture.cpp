#include "support/LogCapture.h"

#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

namespace peltra::test {

namespace {

// Lines come from every thread that logs (the engine's, the player's), so
// the list is only touched under its mutex.
QMutex g_linesLock;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        QMutexLocker locker(&g_linesLock);
        g_lines << text;
    }
    // Qt Test's own handler is not safe to enter from two threads at once (the
    // local server's thread logs too): one message at a time.
    static QMutex forwarding;
    QMutexLocker forwardLocker(&forwarding);
    if (g_previous) {
        g_previous(type, context, text);
    }
}

} // namespace

void LogCapture::start()
{
    if (!m_started) {
        clear();
        g_previous = qInstallMessageHandler(capture);
        m_started = true;
    }
}

void LogCapture::stop()
{
    if (m_started) {
        qInstallMessageHandler(g_previous);
        g_previous = nullptr;
        m_started = false;
    }
}

LogCapture::~LogCapture()
{
    stop();
}

QStringList LogCapture::lines() const
{
    QMutexLocker locker(&g_linesLock);
    return g_lines;
}

void LogCapture::clear()
{
    QMutexLocker locker(&g_linesLock);
    g_lines.clear();
}

} // namespace peltra::test
