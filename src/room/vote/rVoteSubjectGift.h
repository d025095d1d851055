// Votes for a theme option with a gift ("主题礼物"): the vote's gift, a count
// and the tickets it brings; the vote goes to the server with the live's
// anchor (or the channel's host) as the gift's receiver.
#pragma once

#include "room/vote/rVoteGiftDialog.h"

class rVoteSubjectGift : public rVoteGiftDialog
{
    Q_OBJECT
public:
    explicit rVoteSubjectGift(QWidget* parent = nullptr);

    void setVoteGift(const stVoteGift& voteGift);
    static bool isGiftValid(const stVoteGift& voteGift);

protected slots:
    void sltPushButtonSend() override;

protected:
    qint64 ticketsPerGift() const override;
    QString limitGiftId() const override;
};
