// One one-second tick for the whole process, shared by the countdowns shown
// on screen (time left of a fight, a vote, a box, a request): every count on
// screen steps at the same moment, and the process keeps one timer for them,
// running only while some countdown listens.
#pragma once

#include <QObject>
#include <QTimer>

namespace peltra {

class SecondTicker : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 1000;

    // The process's ticker, made on first use (owned by the application).
    static SecondTicker* instance();

    // How many countdowns listen now; the timer runs while any does.
    int listenerCount() const { return m_listeners; }
    bool isRunning() const { return m_timer.isActive(); }

    // Delivers that many ticks now, one after another, to every countdown
    // that listens (tests step countdowns with it instead of waiting).
    void advance(int ticks = 1);

signals:
    void tick();

private:
    friend class SecondTick;
    explicit SecondTicker(QObject* parent);
    void join();
    void leave();

    QTimer m_timer;
    int m_listeners = 0;
};

// A countdown's hold on the shared tick: between start() and stop() (or its
// end) it emits tick() at each tick of the process's ticker. Starting it
// again while it runs changes nothing: the next tick is the shared one.
class SecondTick : public QObject
{
    Q_OBJECT

public:
    explicit SecondTick(QObject* parent = nullptr);
    ~SecondTick() override;

    void start();
    void stop();
    bool isActive() const { return bool(m_link); }

signals:
    void tick();

private:
    QMetaObject::Connection m_link;
};

} // namespace peltra
