// A non-visual countdown that reports the time left once a second.
#pragma once

#include "widgets/SecondTicker.h"

#include <QElapsedTimer>
#include <QObject>

class rCountdownTime : public QObject
{
    Q_OBJECT
public:
    explicit rCountdownTime(QObject* parent = nullptr);
    ~rCountdownTime() override;

    // Counts down from msec (64-bit: periods of weeks exceed 32 bits), by an
    // elapsed-time clock, so midnight and clock changes do not disturb it.
    void start(qint64 msec);
    void stop();
    bool isActive() const;

signals:
    void sigLeftTime(int mSec);
    void sigLeftTimeSec(int sec);
    void sigFinished();

public slots:
    void sltTimeout();

private:
    peltra::SecondTick m_timer;
    QElapsedTimer m_clock;
    qint64 m_durationMs = 0;
};
