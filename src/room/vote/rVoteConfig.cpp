/*
 * Sets, reads, compares and copies one vote configuration. The defaults depend on the live mode
 * that the RLiveMgr singleton holds at the moment of the call. A reply is read by first going back
 * to those defaults and then overwriting them field by field, so nothing of an earlier reply is
 * mixed in.
 */
#include "room/vote/rVoteConfig.h"

#include "live/manager/RLiveMgr.h"
#include "rnetwork/RProtoBufMessage.h"

#include <QDebug>

rVoteConfig::rVoteConfig(QObject* parent)
    : QObject(parent)
{
    reset();
}

void rVoteConfig::reset()
{
    const bool joinedRoom = RLiveMgr::getInstance()->m_liveMode == 2;
    subjectType = joinedRoom ? 2 : 1;
    votingType = joinedRoom ? 5 : 1;
    title.clear();
    mulipleLimit = 0;
    autoOverDuration = 0;
    options.clear();
    giftTickets.clear();
    freeTicket = 1;
    diamondThreshold = 0;
}

void rVoteConfig::parse(RProtoBufMessage* reply)
{
    if (!reply)
        return;
    const RProtoMsgPtr config = reply->getMutableMessage(QStringLiteral("config"));
    if (!config) {
        qInfo() << "投票配置错误";
        return;
    }
    // The reset comes after both early returns, so a reply that can't be used leaves the former
    // values alone. It also empties the two lists, which the loops below only append to: without
    // it a second reply would add its entries to the first one's.
    reset();
    config->getInt32(QStringLiteral("subjectType"), subjectType, 0);
    config->getString(QStringLiteral("title"), title, QString());
    config->getInt32(QStringLiteral("votingType"), votingType, 0);
    config->getInt32(QStringLiteral("mulipleLimit"), mulipleLimit, 0);
    for (const RProtoMsgPtr& entry : config->getMutableRepeatedPtrField(QStringLiteral("giftTickets"))) {
        if (!entry)
            continue;
        stVoteGiftTicket ticket;
        entry->getString(QStringLiteral("giftId"), ticket.giftId, QString());
        entry->getInt32(QStringLiteral("ticket"), ticket.ticket, 0);
        giftTickets.append(ticket);
    }
    config->getInt64(QStringLiteral("diamondThreshold"), diamondThreshold, 0);
    config->getInt32(QStringLiteral("freeTicket"), freeTicket, 0);
    config->getInt32(QStringLiteral("autoOverDuration"), autoOverDuration, 0);
    // The options are read from the reply itself, beside "config", while the gift tickets come
    // from inside it.
    for (const RProtoMsgPtr& entry : reply->getMutableRepeatedPtrField(QStringLiteral("options"))) {
        if (!entry)
            continue;
        stVoteConfigOption option;
        entry->getString(QStringLiteral("optionId"), option.optionId, QString());
        entry->getString(QStringLiteral("content"), option.content, QString());
        options.append(option);
    }
}

bool rVoteConfig::operator==(const rVoteConfig& other) const
{
    if (subjectType != other.subjectType || title != other.title || votingType != other.votingType
        || mulipleLimit != other.mulipleLimit || autoOverDuration != other.autoOverDuration
        || freeTicket != other.freeTicket || options.size() != other.options.size()
        || giftTickets.size() != other.giftTickets.size())
        return false;
    // The sizes were found equal above, so i is valid in both lists. Order counts, and just the
    // field the subject type uses is compared: two theme options with the text "A" but different
    // ids are equal.
    for (int i = 0; i < options.size(); ++i) {
        if (subjectType == 1 && options.at(i).content != other.options.at(i).content)
            return false;
        if (subjectType == 2 && options.at(i).optionId != other.options.at(i).optionId)
            return false;
    }
    for (int i = 0; i < giftTickets.size(); ++i) {
        if (giftTickets.at(i).giftId != other.giftTickets.at(i).giftId
            || giftTickets.at(i).ticket != other.giftTickets.at(i).ticket)
            return false;
    }
    return true;
}

// A QObject can't be copied, so the members are copied by hand. A new member has to be added here
// and in reset(), and in operator== if a change to it should count as an edit.
void rVoteConfig::assign(const rVoteConfig& other)
{
    subjectType = other.subjectType;
    title = other.title;
    votingType = other.votingType;
    mulipleLimit = other.mulipleLimit;
    autoOverDuration = other.autoOverDuration;
    options = other.options;
    giftTickets = other.giftTickets;
    freeTicket = other.freeTicket;
    diamondThreshold = other.diamondThreshold;
}
