// The horn strip over the room chat: shows one shout at a time in the skin of
// its kind. Shouts queue by kind priority; the shout on screen stays 30 s when
// nothing of equal or higher priority waits, else 3 s from its appearance. A
// left click asks the live room to go to the room the shout came from.
#pragma once

#include "room/effects/HornInfo.h"

#include <QDateTime>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <functional>

class QFrame;
class QGridLayout;
class RImageLabelNormal;
class RMarqueeLabel;

struct HornQueueItem
{
    QString userId;
    QString nickName;
    QString content;
    QString roomId;
    QString giftId;
    QDateTime showTime; // null while waiting
    int priority = 0;
};

class RHornChat : public QWidget
{
    Q_OBJECT
public:
    explicit RHornChat(QWidget* parent = nullptr);
    ~RHornChat() override;

    void addHorn(HornInfo info);

    static int hornPriority(const QString& kind);

    // Seams for tests: the clock behind the show times, and what is queued.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    const QList<HornQueueItem>& queue() const { return m_hornList; }
    const QTimer& showTimer() const { return m_showTimer; }
    QString roomId() const { return m_roomId; }
    QString shownText() const;
    QFrame* frame() const { return m_frame; }
    RImageLabelNormal* iconLabel() const { return m_label; }

protected slots:
    void sltTimeoutShow();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showFirstHorn();
    void showHorn(const HornQueueItem& item);
    void restartTimer();
    void checkNextHorn();
    bool isNextLower() const;
    QDateTime now() const { return m_now ? m_now() : QDateTime::currentDateTime(); }

    QGridLayout* m_gridLayout = nullptr;
    QFrame* m_frame = nullptr;
    RImageLabelNormal* m_label = nullptr;
    RMarqueeLabel* m_labelText = nullptr;
    QString m_roomId;
    QTimer m_showTimer;
    QList<HornQueueItem> m_hornList;
    std::function<QDateTime()> m_now;
};
