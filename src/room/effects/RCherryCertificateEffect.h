// The relationship certificate effect of the room's animation queue: a room
// animation with a certificate card over it (number, the user's and the
// anchor's heads and names, the date, a title and a text). The card stays ten
// seconds after the animation ends, then the queue moves on.
#pragma once

#include "room/gift/AnimationWidget.h"
#include "room/gift/rCustomAnimationBase.h"

#include <QLabel>
#include <QSharedPointer>

class RImageLabel;

class RCherryCertificateEffect : public rCustomAnimationBase
{
    Q_OBJECT
public:
    explicit RCherryCertificateEffect(QWidget* parent = nullptr);
    ~RCherryCertificateEffect() override;

    void setFlashInfo(const FlashQueueItem& item) override;
    void stopAnimation() override;
    bool isEmbedded() override { return true; }

    // How long the card stays after the animation ended.
    static int s_holdMs;

    // The animation's address and local file for a name from the queue entry:
    // the name is one percent-encoded path segment of the address, and the
    // file name is the name itself only when it is plain.
    static QString roomFlashUrl(const QString& name);
    static QString roomFlashFile(const QString& name);
    // A colour QColor understands, else empty.
    static QString safeColor(const QString& color);

    AnimationWidget* animation() { return &m_animation; }

private slots:
    void sltAnimationOnEvent(AnimationEvent event);

private:
    AnimationWidget m_animation;
    QLabel m_certNoLabel;
    QSharedPointer<RImageLabel> m_userHead;
    QSharedPointer<RImageLabel> m_anchorHead;
    QLabel m_userNameLabel;
    QLabel m_anchorNameLabel;
    QLabel m_andLabel;
    QLabel m_dateLabel;
    QLabel m_textLabel;
};
