// The room-entry car banner: plays the entrant's car animation with a name
// plate, couple and rescue texts. One record shows at a time; the others
// wait in the queue, and the head waits while the noble entry banner holds
// an earlier entry.
#pragma once

#include "room/effects/RoomEntryBanners.h"
#include "room/effects/stUserEnterInfo.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

class QLabel;
class RFunLevelIcon;
class WidgetFlash;
class rFlashManager;

class RDynamicCarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RDynamicCarWidget(QWidget* parent = nullptr);
    ~RDynamicCarWidget() override;

    void addUserInfo(const stUserEnterInfo& info);
    void stopShow();
    void toSetValue();
    void showCarType(stUserEnterInfo info);
    void endCurrentShow();
    void hideAll();
    void moveStep();

    // Read by the noble banner; call under the entry mutex.
    entrybanners::QueueView queueView() const;
    // The interval the end timer runs with for the record on show.
    int showInterval() const { return m_endTimer.interval(); }
    int speed() const { return m_speed; }
    const entrybanners::MoveTicker& moveTicker() const { return m_moveTicker; }
    // The queue that plays the custom cars (made with the first of them).
    rFlashManager* customCarQueue() const { return m_customCar; }
    // Cars whose animation is the custom car effect with the pair's names.
    static bool isCustomCar(const QString& carId);

signals:
    void sigEndTimerStart();
    void sigEndTimerStop();
    void sigEndTimerStartRetry();
    void sigEndTimerStopRetry();

public slots:
    void sltStopMove();
    void sltStopMoveRetry();
    void sltSavePlanTimeout();
    void sltCpNameTimeout();

private:
    void placeBanner(const stUserEnterInfo& info);
    void showNamePlate(const stUserEnterInfo& info);
    void sltFlashFinished();
    void playCustomCar(const stUserEnterInfo& head);

    entrybanners::EntryQueue m_queue;
    QTimer m_endTimer;
    QTimer m_retryTimer;
    // The 8 ms slide tick, made in a worker thread while a record shows.
    entrybanners::MoveTicker m_moveTicker;
    QPoint m_pos;
    bool m_bShowPlain = false;
    bool m_bShowNoble = false;
    bool m_bEndOnFlash = false;
    bool m_bStreamShow = false;
    int m_infoOffset = 0;
    int m_speed = 1;
    bool m_bCornerCar = false;
    bool m_bCentreCar = false;
    QTimer* m_cpNameTimer = nullptr;
    int m_cpNameWidth = 0;
    QTimer* m_savePlanTimer = nullptr;
    int m_savePlanWidth = 0;

    QWidget* m_widgetBg = nullptr;
    WidgetFlash* m_flashCar = nullptr;
    rFlashManager* m_customCar = nullptr;
    QWidget* m_widgetInfo = nullptr;
    WidgetFlash* m_flashInfo = nullptr;
    RFunLevelIcon* m_funLevel = nullptr;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelCome = nullptr;
    QWidget* m_widgetCpName = nullptr;
    QLabel* m_labelCpName = nullptr;
    QWidget* m_widgetSavePlan = nullptr;
    QLabel* m_labelSavePlan = nullptr;
};
