// Votes for an anchor in a vote with one gift ("主播单礼"): the vote's gift,
// a count, and the tickets that count brings; the gift goes to that anchor.
#pragma once

#include "room/vote/rVoteGiftDialog.h"
#include "widgets/stVotingInfo.h"

class rVoteAnchorSingleGift : public rVoteGiftDialog
{
    Q_OBJECT
public:
    explicit rVoteAnchorSingleGift(QWidget* parent = nullptr);

    void setVoteGift(const stVoteGift& voteGift);
    // Whether the vote's gift may still be used for voting now.
    static bool isGiftValid(const stVoteGift& voteGift);

protected slots:
    void sltPushButtonSend() override;
    void sltUpdateInfo(stVotingInfo votingInfo);

protected:
    void closeEvent(QCloseEvent* event) override;
    qint64 ticketsPerGift() const override;
    QString limitGiftId() const override;
};
