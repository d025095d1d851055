#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

// The small pill on a bag item that shows the time it has left, counts down
// by itself and asks the gift service to reload the bag once the time is up.
class CountDownLabel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTickMs = 2000;
    // The tick period; tests shorten it. Each tick takes two seconds off.
    static int s_tickMs;

    CountDownLabel(qint64 remainSeconds, int status, QWidget* parent = nullptr);
    ~CountDownLabel() override;

    // The pill's text for a number of seconds left.
    static QString remainText(qint64 seconds);

    QString text() const;
    qint64 remainSeconds() const { return m_remainSeconds; }
    bool isCounting() const { return m_countTimer.isActive(); }

private slots:
    void sltCountDown();

private:
    QLabel* m_label = nullptr;
    qint64 m_remainSeconds = 0;
    QTimer m_countTimer;
    bool m_reloadAsked = false;
};
