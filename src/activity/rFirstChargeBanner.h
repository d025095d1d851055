// The first-recharge gift box among the live room's activity banners: a blue
// box while the first recharge step is open, a gold one while only the second
// is; a small caption can count down ten seconds and then reads "领取". A
// click (once the countdown is over) opens the first-recharge page as a half
// page.
#pragma once

#include "widgets/SecondTicker.h"

#include <QUrl>
#include <QWidget>

class QLabel;

class rFirstChargeBanner : public QWidget
{
    Q_OBJECT
public:
    explicit rFirstChargeBanner(QWidget* parent = nullptr);

    // Picks the picture for the user's recharge state; with both steps made it
    // keeps the last one.
    void updateBanner();
    // Counts down from 10 s; clicks are ignored meanwhile.
    void startCountdown();

    qint64 countdown() const { return m_countdown; }
    // The page a click opens.
    QUrl pageUrl() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void countdownStep();

    QLabel* label_bg = nullptr;
    QLabel* label_text = nullptr;
    qint64 m_countdown = 0;
    peltra::SecondTick m_timer;
};
