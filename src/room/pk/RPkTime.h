// The three-second countdown window shown when a PK starts.
#pragma once

#include "widgets/SecondTicker.h"

#include <QWidget>

class QLabel;

class RPkTime : public QWidget
{
    Q_OBJECT
public:
    explicit RPkTime(QWidget* parent = nullptr);

    void startCountdown();
    void stopAndClose();
    // After startCountdown this is the number the next tick will show, not the one on screen: 2
    // while the label still reads 3.
    int count() const { return m_count; }
    bool isCounting() const { return m_timer.isActive(); }

public slots:
    void sltRunTimer();

private:
    QLabel* m_num = nullptr;
    peltra::SecondTick m_timer;
    int m_count = 3;
};
