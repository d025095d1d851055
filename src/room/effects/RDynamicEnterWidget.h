// The noble room-entry banner: announces an entrant with a plain wealth-level
// bar, a noble panel or a stream-show animation. It queues records like the
// car banner and waits while the car banner holds an earlier entry.
#pragma once

#include "room/effects/RoomEntryBanners.h"
#include "room/effects/stUserEnterInfo.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;
class RFunLevelIcon;
class RImageLabel;
class WidgetFlash;

class RDynamicEnterWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RDynamicEnterWidget(QWidget* parent = nullptr);
    ~RDynamicEnterWidget() override;

    // The plain entry: a bar that slides along the top of its parent.
    static constexpr int kPlainBarWidth = 275;
    static constexpr int kPlainBarHeight = 36;

    void addUserInfo(const stUserEnterInfo& info);
    void stopShow();
    void toSetValue();
    void showCarType(stUserEnterInfo info);
    void endCurrentShow();
    void moveStep();
    void resetDisplay();
    void showHeadImage(const QString& path);
    bool applyEnterText(const QString& text, const QString& style, const QString& nickName);
    void showStreamShow(stUserEnterInfo info);

    // Read by the car banner; call under the entry mutex.
    entrybanners::QueueView queueView() const;
    int showInterval() const { return m_endTimer.interval(); }
    int speed() const { return m_speed; }
    const entrybanners::MoveTicker& moveTicker() const { return m_moveTicker; }

signals:
    void sigEndTimerStart();
    void sigEndTimerStop();
    void sigEndTimerStartRetry();
    void sigEndTimerStopRetry();

public slots:
    void sltStopMove();
    void sltStopMoveRetry();
    void sltDelayShowTimeout();

private:
    void showNobleEntry(const stUserEnterInfo& info);
    void showPlainEntry(const stUserEnterInfo& info);
    void sltStopCar(const QString& userId);

    entrybanners::EntryQueue m_queue;
    QTimer m_endTimer;
    QTimer m_retryTimer;
    // The 8 ms slide tick, made in a worker thread while a record shows.
    entrybanners::MoveTicker m_moveTicker;
    QPoint m_pos;
    bool m_bShowPlain = false;
    bool m_bShowNoble = false;
    bool m_bInPlace = false;
    bool m_bStreamShow = false;
    int m_slideX = 0;
    int m_speed = 1;
    RImageLabel* m_leftHead = nullptr;
    RImageLabel* m_rightHead = nullptr;
    QTimer m_delayTimer;

    QWidget* m_widgetBg = nullptr;
    WidgetFlash* m_flashInfo = nullptr;
    QWidget* m_widgetInfo = nullptr;
    QLabel* m_widgetFans = nullptr;
    RFunLevelIcon* m_funLevel = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelCome = nullptr;
    QWidget* m_nobilityBg = nullptr;
    WidgetFlash* m_flashNobility = nullptr;
    QWidget* m_widgetNobility = nullptr;
    RImageLabel* m_labelLogo = nullptr;
    QFrame* m_frame = nullptr;
    QLabel* m_labelNobility = nullptr;
    QLabel* m_labelName2 = nullptr;
    QLabel* m_labelCome2 = nullptr;
    QLabel* m_labelCar = nullptr;
};
