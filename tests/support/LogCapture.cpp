#include "support/LogCapture.h"

#include <QtGlobal>

namespace peltra::test {

namespace {

QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    g_lines << text;
    if (g_previous) {
        g_previous(type, context, text);
    }
}

} // namespace

void LogCapture::start()
{
    if (!m_started) {
        g_lines.clear();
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

const QStringList& LogCapture::lines() const
{
    return g_lines;
}

void LogCapture::clear()
{
    g_lines.clear();
}

} // namespace peltra::test
