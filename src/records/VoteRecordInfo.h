#pragma once

#include <QString>
#include <QVector>

struct VoteOptionInfo
{
    QString content;
    QString optionId;
    QString headUrl;
    qint64 optionTicket = 0;
    qint64 userJoinTicket = 0;
    int rank = 0;
};

// One finished vote.
struct VoteRecordInfo
{
    QString voteId;
    int subjectType = 0;
    QString title;
    qint64 realOverTime = 0;
    int voteMore = 0;
    qint64 totalTicket = 0;
    QVector<VoteOptionInfo> options;
    bool isHidden = false;
};

class RProtoBufMessage;

// Reads one vote of a vote reply into the record: the vote's own fields
// replace the record's, its options are appended.
void readVoteRecord(const RProtoBufMessage& element, VoteRecordInfo& record);
