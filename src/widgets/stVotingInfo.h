#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// A gift that counts in a gift vote and the tickets one such gift is worth.
struct stVoteGiftTicket
{
    QString giftId;
    int ticket = 0;
};

// One option of the running vote.
struct stVoteOption
{
    QString optionId;
    QString content;
    qint64 optionTicket = 0;
    qint64 userJoinTicket = 0;
    QString headUrl;
    int rank = 0;
};

// The room's running vote.
struct stVotingInfo
{
    bool hasVote = false;
    QString voteId;
    QString roomId;
    QString typeName;
    int subjectType = 0;
    QString title;
    int votingType = 0;
    int mulipleLimit = 0;
    qint64 diamondThreshold = 0;
    qint64 diamondTicket = 0;
    int freeTicket = 0;
    int autoOverDuration = 0;
    int status = 0;
    qint64 createTime = 0;
    qint64 planOverTime = 0;
    qint64 realOverTime = 0;
    int voteMore = 0;
    int lessFreeTicket = 0;
    qint64 totalTicket = 0;
    int totalJoinNum = 0;
    QList<stVoteGiftTicket> giftTickets;
    QList<stVoteOption> options;
    qint64 maxTicket = 0;
    qint64 secondTicket = 0;
};

Q_DECLARE_METATYPE(stVotingInfo)
