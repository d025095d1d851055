// The rocket treasure box: a 50 x 50 room icon with the animated closed box
// or the opened box, a badge with the number of boxes and a seconds countdown.
#pragma once

#include "widgets/ActivityInfo.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class WidgetFlash;

class RocketBoxWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RocketBoxWidget(QWidget* parent = nullptr);
    ~RocketBoxWidget() override;

    void resetBox();
    void setOpen(bool open);
    void setBoxNum(int num);
    void setLeftTime(int seconds);

    int leftTime() const { return m_leftTime; }
    bool isOpen() const { return m_isOpen; }
    QString boxId() const { return m_boxId; }
    int tickInterval() const { return m_updateTimer.interval(); }

public slots:
    void sltUpdateInfo(ActivityInfo info);

private slots:
    void sltUpdateTime();

private:
    QTimer m_updateTimer;
    int m_leftTime = 0;
    int m_boxNum = 0;
    bool m_isOpen = false;
    bool m_resync = false;
    QString m_boxId;
    WidgetFlash* m_flash = nullptr;
    QLabel* m_labelImage = nullptr;
    QLabel* m_labelNum = nullptr;
    QLabel* m_labelTime = nullptr;
};
