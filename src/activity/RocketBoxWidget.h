// The rocket treasure box: a 50 x 50 room icon with the animated closed box
// or the opened box, a badge with the number of boxes and a seconds countdown.
// A click (a burst of clicks counts once) asks to open the box; the answer
// shows the prize or the "try again" card. When the countdown runs out the
// box hides and asks for the room's box state again.
#pragma once

#include "activity/RocketBoxPopups.h"
#include "records/LiveMgrTypes.h"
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
    RocketBoxSuccessWidget* successWidget() { return &m_successWidget; }
    RocketBoxFialedWidget* failedWidget() { return &m_failedWidget; }

    // How long a click waits for further clicks before the box is opened.
    static constexpr int kClickGatherMs = 200;

signals:
    // The user followed the prize card's link to the bag.
    void sigMoveToPackage();

public slots:
    void sltUpdateInfo(ActivityInfo info);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private slots:
    void sltUpdateTime();
    void sltOpenBox(bool success, RocketBoxOpenInfo info);
    void sltRequest();

private:
    // Top-level windows of their own, built before the form.
    RocketBoxSuccessWidget m_successWidget;
    RocketBoxFialedWidget m_failedWidget;
    QTimer m_updateTimer;
    QTimer m_requestTimer;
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
