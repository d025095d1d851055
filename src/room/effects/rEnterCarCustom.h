// The custom entrance car: the car animation with the two users' names over
// it, which scroll once to the left. The car entry banner's animation queue
// plays it as a custom effect for the custom cars; it reports the
// animation's start and, shortly after stopping it, its end.
#pragma once

#include "room/gift/AnimationWidget.h"
#include "room/gift/FlashQueueItem.h"
#include "room/gift/rCustomAnimationBase.h"

class QLabel;
class QWidget;

class rEnterCarCustom : public rCustomAnimationBase
{
    Q_OBJECT
public:
    // The names stand still this long, then scroll out over the same time
    // (1500 ms each; tests shorten them).
    static int s_nameHoldMs;
    static int s_nameScrollMs;
    // The end is reported this long after the animation was stopped.
    static constexpr int kEndDelayMs = 100;

    explicit rEnterCarCustom(QWidget* parent = nullptr);
    ~rEnterCarCustom() override;

    // Plays the entry's animation; the parameters "leftName" and "rightName"
    // name the pair (no names without "leftName").
    void setFlashInfo(const FlashQueueItem& item) override;
    void stopAnimation() override;

    AnimationWidget* animation() { return &m_animation; }
    QLabel* leftNameLabel() const { return m_leftNameLabel; }
    QLabel* rightNameLabel() const { return m_rightNameLabel; }

private slots:
    void sltAnimationOnEvent(AnimationEvent event);

private:
    void scrollNames();

    AnimationWidget m_animation;
    FlashQueueItem m_item;
    QWidget* m_leftBox = nullptr;
    QWidget* m_rightBox = nullptr;
    QLabel* m_leftNameLabel = nullptr;
    QLabel* m_rightNameLabel = nullptr;
};

// The factory's creator: a new custom car without a parent.
QWidget* createEnterCarCustom();
// Registers createEnterCarCustom under "rEnterCarCustom" once.
void registerEnterCarCustom();
