// One activity countdown badge: an animation behind a three-digit seconds
// counter that counts down once a second; a click opens the activity's page.
#pragma once

#include "widgets/ActivityInfo.h"
#include "widgets/SecondTicker.h"

#include <QString>
#include <QWidget>

class QLabel;
class WidgetFlash;

class rLoveBox : public QWidget
{
    Q_OBJECT
public:
    explicit rLoveBox(QWidget* parent = nullptr);
    ~rLoveBox() override;

    // Starts or refreshes the countdown. Reads the record's remaining seconds
    // (overTime), page path (text1) and clock animation (text2, else animation).
    void startPlay(const ActivityInfo& info, bool isHalf);
    void stopPlay();

    int remainingSeconds() const { return m_remaining; }
    bool isCounting() const { return m_timer.isActive(); }

public slots:
    void sltTimerOut();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCount();

    peltra::SecondTick m_timer;
    int m_remaining = 0;
    QString m_pagePath;
    bool m_isHalf = false;
    WidgetFlash* m_flash = nullptr;
    QLabel* m_three = nullptr;
    QLabel* m_two = nullptr;
    QLabel* m_one = nullptr;
};
