// The wedding invitation: the couple's head images and names, the invitation
// text with the invited person's name and the wedding time over a wedding
// animation. The room's animation queue plays it as a custom effect; the
// private chat shows one directly over its chat side. It goes away when its
// animation ends.
#pragma once

#include "room/gift/AnimationWidget.h"
#include "room/gift/rCustomAnimationBase.h"

#include <QLabel>
#include <QPointer>

class RImageLabel;

class rWeddingInvitation : public rCustomAnimationBase
{
    Q_OBJECT
public:
    explicit rWeddingInvitation(QWidget* parent = nullptr);
    ~rWeddingInvitation() override;

    // Fills and animates the invitation; dateTime in milliseconds since the epoch.
    void setInvitationInfo(const QString& name1, const QString& name2, const QString& url1, const QString& url2,
        const QString& flashName, const QString& inviteName, qint64 dateTime);
    // The queue's entry point: the texts come from the entry's parameters.
    void setFlashInfo(const FlashQueueItem& item) override;
    void stopAnimation() override { }

    // The animation playing last.
    AnimationWidget* animation() const { return m_animation.data(); }

private slots:
    void sltAnimationOnEvent(AnimationEvent event);

private:
    RImageLabel* m_logo1 = nullptr;
    QLabel* m_name1 = nullptr;
    RImageLabel* m_logo2 = nullptr;
    QLabel* m_name2 = nullptr;
    QLabel* m_desc = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_and = nullptr;
    QString m_descTemplate;
    QPointer<AnimationWidget> m_animation;
};
