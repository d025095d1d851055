// One vote configuration: what the start-vote dialog was opened with, or what
// an editor holds. It is read from the server's stored configuration or from
// the editor's input and turned into the request that starts a vote.
#pragma once

#include "widgets/stVotingInfo.h"

#include <QObject>
#include <QString>
#include <QVector>

class RProtoBufMessage;

struct stVoteConfigOption
{
    QString optionId; // an anchor vote's anchor user id
    QString content; // a theme vote's option text
};

class rVoteConfig : public QObject
{
    Q_OBJECT
public:
    explicit rVoteConfig(QObject* parent = nullptr);

    // The defaults of a fresh vote: an anchor diamond vote in a joined room,
    // a theme single-choice vote otherwise.
    void reset();
    // Fills the configuration from a "RoomCmd.getRoomVoteConfig" reply
    // message; without a nested "config" nothing changes.
    void parse(RProtoBufMessage* reply);
    // Whether an editor's configuration still equals this one (the diamond
    // threshold does not count).
    bool operator==(const rVoteConfig& other) const;
    bool operator!=(const rVoteConfig& other) const { return !(*this == other); }
    // Copies every member of the other configuration.
    void assign(const rVoteConfig& other);

    int subjectType = 1;
    QString title;
    int votingType = 1;
    int mulipleLimit = 0;
    int autoOverDuration = 0;
    QVector<stVoteConfigOption> options;
    QVector<stVoteGiftTicket> giftTickets;
    int freeTicket = 1;
    qint64 diamondThreshold = 0;
};
