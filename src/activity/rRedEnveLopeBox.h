// The red-envelope rain box of the live room: an animation or the activity's
// icon, a badge with the rains still to come and a seconds countdown.
#pragma once

#include "widgets/ActivityInfo.h"
#include "widgets/SecondTicker.h"

#include <QString>
#include <QWidget>

class QLabel;
class WidgetFlash;

class rRedEnveLopeBox : public QWidget
{
    Q_OBJECT
public:
    explicit rRedEnveLopeBox(QWidget* parent = nullptr);
    ~rRedEnveLopeBox() override;

    void closeBox();

    int redEnvelopeNum() const { return m_redEnvelopeNum; }
    int timerNum() const { return m_timerNum; }

signals:
    // A press on the box's animation: the live room opens the rain list.
    void sigMouseClicked();
    void sigIconMouseClicked();

public slots:
    void sltRequestHongBaoRainInfoUpdate(ActivityInfo info);
    void sltActivityRainInfoUpdate(ActivityInfo info);

private slots:
    void sltUpdateTime();
    void sltIconMouseClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void resetBox();
    void setRedEnvelopeNum(int num);
    void setTimerNum(int seconds);
    void updateRainInfo(int num, int leftMs);

    int m_redEnvelopeNum = 0;
    peltra::SecondTick m_timer;
    int m_timerNum = 0;
    QString m_h5Url;
    WidgetFlash* m_flash = nullptr;
    QLabel* m_labelIcon = nullptr;
    QLabel* m_labelNum = nullptr;
    QLabel* m_labelTimer = nullptr;
};
