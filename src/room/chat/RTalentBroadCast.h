#pragma once

#include "widgets/SecondTicker.h"

#include <QString>
#include <QWidget>

class QLabel;
class WidgetFlash;

// Announces a coming talent show: "<name>将进行才艺表演<n>秒" over a Flash
// background, counted down once per second; empties itself at zero.
class RTalentBroadCast : public QWidget
{
    Q_OBJECT

public:
    explicit RTalentBroadCast(QWidget* parent = nullptr);
    ~RTalentBroadCast() override;

    void startBroadcast(const QString& nickName, int seconds);
    // Empties the badge when a countdown runs.
    void stopBroadcast();

    QString text() const;
    bool isCounting() const { return m_timer.isActive(); }

private slots:
    void sltStartTimerCount();

private:
    void showText();

    QLabel* m_content = nullptr;
    WidgetFlash* m_flash = nullptr;
    QString m_nickName;
    int m_secondsLeft = 0;
    peltra::SecondTick m_timer;
};
