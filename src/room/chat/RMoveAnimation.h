#pragma once

#include "room/chat/MoveBannerInfo.h"

#include <QMutex>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QLabel;

// The live room's gift-broadcast strip: one broadcast at a time from a queue,
// each for nine seconds, on a gradient frame whose colours follow its value.
class RMoveAnimation : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kShowTimeMs = 9000;
    // How long one banner shows; tests shorten it.
    static int s_showTimeMs;

    explicit RMoveAnimation(QWidget* parent = nullptr);
    ~RMoveAnimation() override;

    void addBanner(const MoveBannerInfo& info);
    void clearAll();

    int queueSize() const { return m_bannerQueue.size(); }
    // Sets the frame's style for a broadcast; false when the style stays.
    bool applyStyle(int styleType, int value);

signals:
    void sigMoveScrollToRoom(QString userId, QString roomId);
    // A banner has started.
    void sigStartMoveScroll();

private slots:
    void sltStopAnimation();
    void sltMoveAniamtion();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Shows the first banner (the queue mutex is held); true when one started,
    // so the caller announces it once the mutex is released.
    bool play();

    QFrame* m_frame = nullptr;
    QLabel* m_labelText1 = nullptr;
    QWidget* m_multiText = nullptr;
    QHBoxLayout* m_multiLayout = nullptr;
    QLabel* m_labelGift = nullptr;
    QLabel* m_labelText2 = nullptr;

    QTimer m_stepTimer;
    QTimer m_stopTimer;
    QVector<MoveBannerInfo> m_bannerQueue;
    QMutex m_queueMutex;
    int m_step = 0;
};
