// The wedding invitation: a 340 x 340 card with the couple's head images and
// names, the invitation text naming the invited user, the wedding time and
// the wedding animation behind them. An animation queue plays it as a custom
// effect; the private chat shows one directly over its chat side. It goes
// when its animation has ended.
#pragma once

#include "room/gift/AnimationWidget.h"
#include "room/gift/rCustomAnimationBase.h"

#include <QString>

class QLabel;
class RImageLabel;

class rWeddingInvitation : public rCustomAnimationBase
{
    Q_OBJECT
public:
    explicit rWeddingInvitation(QWidget* parent = nullptr);
    ~rWeddingInvitation() override;

    // Fills the invitation (dateTime in milliseconds since the epoch), starts
    // its animation and shows it.
    void setInvitationInfo(const QString& name1, const QString& name2, const QString& url1, const QString& url2,
        const QString& flashName, const QString& inviteName, qint64 dateTime);

    // The queue's entry point: the parameters "name1", "name2", "url1",
    // "url2", "flashName", "inviteName" and "dateTime".
    void setFlashInfo(const FlashQueueItem& item) override;
    void stopAnimation() override { }

    AnimationWidget* lastAnimation() const { return m_animation; }

private slots:
    void sltAnimationOnEvent(AnimationEvent event);

private:
    QString m_descTemplate;
    RImageLabel* m_logo1 = nullptr;
    RImageLabel* m_logo2 = nullptr;
    QLabel* m_labelName1 = nullptr;
    QLabel* m_labelName2 = nullptr;
    QLabel* m_labelAnd = nullptr;
    QLabel* m_labelDesc = nullptr;
    QLabel* m_labelDate = nullptr;
    AnimationWidget* m_animation = nullptr;
};
