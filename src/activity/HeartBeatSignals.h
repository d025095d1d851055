// The heartbeat-signal popup: a user and the anchor side by side, a heart
// that fills up with the task's clicks and a countdown. The anchor clicks the
// heart (one request per click); the popup closes when the countdown runs
// out, when the task is complete or when the anchor closes it. Its owner
// destroys it after sigClose.
#pragma once

#include "activity/HeartbeatSignalInfo.h"

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;
class WidgetFlash;
class clickedAnimation;

class HeartBeatSignals : public QWidget
{
    Q_OBJECT
public:
    // The popup's times in milliseconds; tests shorten them.
    struct Timings
    {
        int tickMs = 1000; // countdown step
        int closeDelayMs = 1000; // close after a successful click or a completed task
        int effectDelayMs = 500; // close after a completed task, with its effect
    };
    static void setTimings(const Timings& timings);
    static Timings timings();

    explicit HeartBeatSignals(QWidget* parent = nullptr);
    ~HeartBeatSignals() override;

    void setHeartBeatTime(int seconds);
    void setHeartBeatSignalInfo(const HeartbeatSignalInfo& info);
    void setHeartBeat(int clicks);

    const HeartbeatSignalInfo& heartBeatSignalInfo() const { return m_info; }
    int remainSeconds() const { return m_remain; }

signals:
    void sigClose(QString uniqueId);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void sltUpadateTimer();
    void sltUpadteHeartBeat();
    void sltClose();

private:
    void buildForm();
    void clearFirstHint();
    void loadHeadPicture(const QString& url, QLabel* label);

    QLabel* m_progress = nullptr;
    QLabel* m_userLogo = nullptr;
    QLabel* m_anchorLogo = nullptr;
    QLabel* m_userName = nullptr;
    QLabel* m_anchorName = nullptr;
    QLabel* m_num = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_heartBeat = nullptr;
    WidgetFlash* m_heartFlash = nullptr;
    WidgetFlash* m_haloFlash = nullptr;

    QTimer* m_timer = nullptr;
    HeartbeatSignalInfo m_info;
    int m_remain = 0;
    clickedAnimation* m_firstHint = nullptr;
    bool m_first = false;
};
