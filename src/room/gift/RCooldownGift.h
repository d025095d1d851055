// The overlay a gift cell puts over itself for a gift that cannot be sent at
// will: the free gift (a count the server refills over time) or a gift with
// its own send interval (locked for that long after each send, the same lock
// in every panel). It shows the picture and, while cooling down, a mask, a
// growing arc and the seconds left, and tells its cell through the dynamic
// properties "FreeGiftNum" and "sendTimeInterval".
#pragma once

#include "room/gift/rGiftManager.h"

#include <QDateTime>
#include <QLabel>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <functional>

// Draws the elapsed share of a cooldown as a clockwise arc from 12 o'clock.
class RArcLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RArcLabel(QWidget* parent = nullptr);

    void setTotal(int total) { m_total = total; }
    void setRemaining(qint64 remaining, const QRect& rect)
    {
        m_remaining = remaining;
        m_rect = rect;
    }
    int total() const { return m_total; }
    qint64 remaining() const { return m_remaining; }
    // The span in sixteenths of a degree (negative: clockwise); 0 when
    // nothing is drawn.
    int spanAngle() const;
    bool drawsArc() const { return m_total > 0 && m_remaining > 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_total = 0;
    qint64 m_remaining = -1;
    QRect m_rect;
};

class RCooldownGift : public QWidget
{
    Q_OBJECT
public:
    RCooldownGift(CooldownGiftType type, QWidget* parent = nullptr);
    ~RCooldownGift() override;

    void setGiftInfo(const QString& giftId, int interval);
    void setImage(const QString& path, int width, int height, int x, int y);
    // Kind 1: picks up a lock another overlay of the gift started.
    void updateCooldown();

    CooldownGiftType type() const { return m_type; }
    QString giftId() const { return m_giftId; }
    qint64 remaining() const { return m_remaining; }
    bool isCounting() const { return m_timer.isActive(); }
    bool isWaitingToAsk() const { return m_zeroRetryTimer.isActive(); }
    QString timeText() const;
    QString countText() const;
    bool isMaskShown() const;
    RArcLabel* arc() const { return m_arc; }

    // The local clock the countdowns run on; tests set their own (an empty
    // function restores the system clock).
    static void setClock(std::function<QDateTime()> now);
    // The countdown tick (1000 ms); tests shorten it.
    static int s_tickMs;
    // A free gift whose refill keeps being due at once is asked about again
    // no sooner than this after the last ask at a countdown's end.
    static int s_zeroRetryMs;
    // Forgets every kind-1 lock (a new sign-in, tests).
    static void clearLocks();

signals:
    void sigUpdateLater();

public slots:
    void sltUpdateCooldownGiftData(CooldownGiftType type, QString giftId, bool bEnterRoom);
    void sltStopUpdateCooldownGiftData(CooldownGiftType type, QString giftId);
    void sltTimeoutTimerCount();
    void sltUpdateLater();
    void sltUpdateCooldownGiftInfo(stCooldownGiftData cooldownGiftData);

private:
    static QDateTime now();
    void showNoCountdown();
    void setCellProperty(const char* name, const QVariant& value);
    void stopTimer(const char* logLine);

    QWidget* m_bg = nullptr;
    QLabel* m_gift = nullptr;
    QLabel* m_mask = nullptr;
    QLabel* m_timeCount = nullptr;
    RArcLabel* m_arc = nullptr;
    QLabel* m_count = nullptr;

    CooldownGiftType m_type;
    QString m_giftId;
    int m_interval = 0;
    QRect m_rect;
    qint64 m_remaining = -1;
    QTimer m_timer;
    QDateTime m_endTime;
    qint64 m_lastRetryStep = 0;
    QTimer m_zeroRetryTimer;
    QDateTime m_lastEndAsk; // when a kind-0 countdown's end last asked for data
};
