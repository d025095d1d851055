// The base of effect widgets that an animation queue plays instead of a plain
// Flash or movie animation. The queue creates one by its class name, hands it
// the queue entry and waits for sigAnimationEvent(1).
#pragma once

#include "room/gift/FlashQueueItem.h"

#include <QWidget>

class rCustomAnimationBase : public QWidget
{
    Q_OBJECT
public:
    explicit rCustomAnimationBase(QWidget* parent = nullptr);

    // Takes texts and pictures from the entry and starts the effect.
    virtual void setFlashInfo(const FlashQueueItem& item) = 0;
    // Stops the effect.
    virtual void stopAnimation() = 0;
    // True: the queue takes the widget in as a child covering the whole queue.
    virtual bool isEmbedded();

signals:
    // 0 started, 1 finished.
    void sigAnimationEvent(int animationEv);
};
