// A non-visual countdown that reports the time left once a second.
#pragma once

#include <QObject>
#include <QTime>
#include <QTimer>

class rCountdownTime : public QObject
{
    Q_OBJECT
public:
    explicit rCountdownTime(QObject* parent = nullptr);
    ~rCountdownTime() override;

    void start(int msec);
    void stop();
    bool isActive() const;

signals:
    void sigLeftTime(int mSec);
    void sigLeftTimeSec(int sec);
    void sigFinished();

public slots:
    void sltTimeout();

private:
    QTimer m_timer;
    QTime m_startTime;
    int m_durationMs = 0;
};
