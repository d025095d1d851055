// The ban notice shown to the banned anchor over the own video, counting the
// ban's seconds down.
#pragma once

#include "widgets/SecondTicker.h"

#include <QString>
#include <QWidget>

class QLabel;

class rBanTips : public QWidget
{
    Q_OBJECT
public:
    explicit rBanTips(QWidget* parent = nullptr);

    // For the signed-in user only: shows the notice counting the seconds down,
    // or hides it for 0 or fewer seconds. Another user's ban changes nothing.
    void showBanTips(const QString& userId, int seconds);
    int secondsLeft() const { return m_secondsLeft; }
    QString timeText() const;

    // One step of the countdown (the timer's handler).
    void updateCountdown();

private:
    peltra::SecondTick m_countdown;
    int m_secondsLeft = 0;
    QLabel* m_time = nullptr;
};
