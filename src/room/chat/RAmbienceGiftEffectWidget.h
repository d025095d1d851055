// The room's ambience-gift effects: an animation over the top of the live
// picture and, under it, a strip with a horn, an optional background picture
// and a scrolling text. One broadcast brings a list of events, shown one
// after another, each for its remaining time; then the widget closes.
#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class RMarqueeLabel;
class WidgetFlash;

struct stAmbienceGiftEvent
{
    QString sendUserId;
    QString receiverId;
    QString roomId;
    qint64 sendTime = 0;
    qint64 overTime = 0;
    QString giftId;
    QString animation;
    QString effect;
    QString effectStr;
    qint32 showTime = 0;
    qint32 showScope = 0;
    qint64 remainTime = 0;
};

class RAmbienceGiftEffectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RAmbienceGiftEffectWidget(QWidget* parent = nullptr);
    ~RAmbienceGiftEffectWidget() override;

    // Replaces the pending events with the broadcast's and shows the first at once.
    void setEvents(RProtoMsgPtr message);
    // Shows the next pending event, or closes the widget when none is left.
    void playNext();
    // Drops the pending events and stops the one on screen: the widget closes.
    void stop();

    int pendingCount() const { return m_events.size(); }
    QWidget* strip() const { return m_strip; }
    RMarqueeLabel* stripText() const { return m_text; }
    WidgetFlash* flash() const { return m_flash; }
    const QTimer& remainTimer() const { return m_remainTimer; }

private slots:
    void sltRemainTimeout();

private:
    WidgetFlash* m_flash = nullptr;
    QWidget* m_strip = nullptr;
    QLabel* m_horn = nullptr;
    RMarqueeLabel* m_text = nullptr;
    QList<stAmbienceGiftEvent> m_events;
    QTimer m_remainTimer;
};
