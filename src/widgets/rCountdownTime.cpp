#include "widgets/rCountdownTime.h"

rCountdownTime::rCountdownTime(QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &rCountdownTime::sltTimeout);
}

rCountdownTime::~rCountdownTime() = default;

void rCountdownTime::start(int msec)
{
    m_durationMs = msec;
    m_startTime = QTime::currentTime();
    m_timer.start();
}

void rCountdownTime::stop()
{
    m_timer.stop();
}

bool rCountdownTime::isActive() const
{
    return m_timer.isActive();
}

void rCountdownTime::sltTimeout()
{
    const int left = m_durationMs - m_startTime.msecsTo(QTime::currentTime());
    if (left < 0) {
        m_timer.stop();
        emit sigLeftTime(0);
        emit sigLeftTimeSec(0);
        emit sigFinished();
        return;
    }
    emit sigLeftTime(left);
    emit sigLeftTimeSec(qRound(left / 1000.0));
}
