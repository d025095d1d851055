// The love-letter card of the room's animation queue: the letter's animation
// with the chosen verse fading in over it and, for the best letter, the
// receiver's and the sender's heads and names with the date of sending.
#pragma once

#include "room/gift/AnimationWidget.h"
#include "room/gift/FlashQueueItem.h"
#include "room/gift/rCustomAnimationBase.h"

#include <QStringList>
#include <QTimer>

class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class RImageLabel;

// The verses a love letter may carry, chosen by index; entry 0 is empty.
QStringList loveLetterTemplateTexts();

class RLoveConfessionSeasonEffectWidget : public rCustomAnimationBase
{
    Q_OBJECT
public:
    explicit RLoveConfessionSeasonEffectWidget(QWidget* parent = nullptr);
    ~RLoveConfessionSeasonEffectWidget() override;

    void setFlashInfo(const FlashQueueItem& item) override;
    void stopAnimation() override;

    // A name of at most six characters whole, a longer one cut to six and "…".
    static QString shortName(const QString& name);
    // How long each fade runs, and after the start how long until they begin.
    static constexpr int kFadeMs = 2500;
    static constexpr int kStartDelayMs = 1000;

    bool isBestLetter() const { return m_isBestLetter; }
    const FlashQueueItem& flashInfo() const { return m_flashInfo; }
    AnimationWidget* animation() const { return m_animation; }
    QLabel* textLabel() const { return m_labelText; }
    QWidget* receiverBlock() const { return m_widgetRecv; }
    QWidget* senderBlock() const { return m_widgetSend; }
    QLabel* receiverName() const { return m_labelRecvName; }
    QLabel* senderName() const { return m_labelSendName; }
    QLabel* sendTime() const { return m_labelSendTime; }
    const QTimer& startTimer() const { return m_startTimer; }
    QPropertyAnimation* textFade() const { return m_textFade; }

private slots:
    void sltAnimationOnEvent(AnimationEvent animationEv);
    void sltStartTimeout();

private:
    void prepareCard();
    void makeFade(QWidget* target, QGraphicsOpacityEffect*& effect);

    AnimationWidget* m_animation = nullptr;
    QLabel* m_labelText = nullptr;
    QWidget* m_widgetRecv = nullptr;
    RImageLabel* m_labelRecvLogo = nullptr;
    QLabel* m_labelRecvName = nullptr;
    QWidget* m_widgetSend = nullptr;
    RImageLabel* m_labelSendLogo = nullptr;
    QLabel* m_labelSendName = nullptr;
    QLabel* m_labelSendTime = nullptr;

    FlashQueueItem m_flashInfo;
    QGraphicsOpacityEffect* m_sendOpacity = nullptr;
    QGraphicsOpacityEffect* m_recvOpacity = nullptr;
    QGraphicsOpacityEffect* m_textOpacity = nullptr;
    QPropertyAnimation* m_sendFade = nullptr;
    QPropertyAnimation* m_recvFade = nullptr;
    QPropertyAnimation* m_textFade = nullptr;
    QTimer m_startTimer;
    bool m_isBestLetter = false;
};
