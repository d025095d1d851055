// The choice an option row of the running vote hands on when the user votes.
// Each row kind fills only the members it needs; the rest keep their defaults.
#pragma once

#include "widgets/stVotingInfo.h"

#include <QList>
#include <QMetaType>
#include <QString>

struct stVoteGift
{
    QString voteId;
    int lessFreeTicket = 0;
    QString giftId;
    int ticket = 0;
    QList<stVoteGiftTicket> giftTickets;
    QString optionId;
    qint64 optionTicket = 0;
    int rank = 0;
    qint64 maxTicket = 0;
    qint64 secondTicket = 0;
    QString content;
};

Q_DECLARE_METATYPE(stVoteGift)

// One voter of the running vote and the tickets the voter gave.
struct stVoteJoinRankInfo
{
    QString userId;
    QString headUrl;
    QString nickName;
    qint64 ticketNum = 0;
};
