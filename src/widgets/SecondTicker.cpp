#include "widgets/SecondTicker.h"

#include <QCoreApplication>
#include <QPointer>

namespace peltra {

namespace {

QPointer<SecondTicker>& processTicker()
{
    static QPointer<SecondTicker> ticker;
    return ticker;
}

} // namespace

SecondTicker::SecondTicker(QObject* parent)
    : QObject(parent)
{
    // One timer steps every count on screen: a precise one keeps them from
    // drifting against the server's seconds.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(kPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &SecondTicker::tick);
}

SecondTicker* SecondTicker::instance()
{
    QPointer<SecondTicker>& ticker = processTicker();
    if (!ticker) {
        ticker = new SecondTicker(QCoreApplication::instance());
    }
    return ticker;
}

void SecondTicker::advance(int ticks)
{
    for (int i = 0; i < ticks; ++i) {
        emit tick();
    }
}

void SecondTicker::join()
{
    if (m_listeners++ == 0) {
        m_timer.start();
    }
}

void SecondTicker::leave()
{
    if (m_listeners > 0 && --m_listeners == 0) {
        m_timer.stop();
    }
}

SecondTick::SecondTick(QObject* parent)
    : QObject(parent)
{ }

SecondTick::~SecondTick()
{
    stop();
}

void SecondTick::start()
{
    if (m_link) {
        return;
    }
    SecondTicker* ticker = SecondTicker::instance();
    m_link = connect(ticker, &SecondTicker::tick, this, &SecondTick::tick);
    ticker->join();
}

void SecondTick::stop()
{
    if (!m_link) {
        return;
    }
    disconnect(m_link);
    m_link = {};
    // (After the application has gone, so has the ticker: nothing to leave.)
    if (SecondTicker* ticker = processTicker()) {
        ticker->leave();
    }
}

} // namespace peltra
