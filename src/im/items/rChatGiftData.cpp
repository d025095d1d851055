/*
 * Remembers which gift messages the signed-in user has already collected, in memory and in an ini
 * file, and asks the server about the others in batches. addPending() gathers messages until a
 * timer fires, then queryPending() sends them together. The answer adds the collected ones to both
 * stores and announces the rest through sigChatGiftStatus. confirmGift() collects a gift and
 * records it. These three methods call followSignedInUser() first, so that the shared sets belong
 * to the current user.
 */
#include "im/items/rChatGiftData.h"

#include "im/chat/rFriendChatManager.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/IniSettings.h"
#include "service/requests/BagCmd.h"
#include "service/requests/MessageCmd.h"
#include "service/requests/getResponseErrorText.h"

#include "rutility/RKeptFile.h"
#include <QDateTime>
#include <QPointer>
#include <QSettings>
#include <QtPromise>

const QString rChatGiftData::kFileName = QStringLiteral("ChatGift.ini");

rChatGiftData* rChatGiftData::getInstance()
{
    static rChatGiftData instance;
    return &instance;
}

rChatGiftData::rChatGiftData()
    : QObject(nullptr)
{
    loadReceived();
    m_queryTimer.setSingleShot(true);
    m_queryTimer.setInterval(kQueryDelayMs);
    connect(&m_queryTimer, &QTimer::timeout, this, &rChatGiftData::queryPending);
}

rChatGiftData::~rChatGiftData() = default;

QString rChatGiftData::currentUserId()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// The file has one group per user with message ids as keys. Only the presence of a key counts; its
// value is not read.
void rChatGiftData::loadReceived()
{
    m_userId = currentUserId();
    m_received.clear();
    QSettings settings(kFileName, RKeptFile::iniFormat());
    settings.beginGroup(m_userId);
    const QStringList keys = settings.childKeys();
    settings.endGroup();
    for (const QString& key : keys) {
        m_received.insert(key);
    }
}

// Must run before m_received or m_pending is used; otherwise one user's ids would be checked or
// saved under another after a change of account.
void rChatGiftData::followSignedInUser()
{
    if (currentUserId() == m_userId) {
        return;
    }
    // The registrations waiting belong to the cards of the user who left.
    m_queryTimer.stop();
    m_pending.clear();
    loadReceived();
}

void rChatGiftData::writeReceived(const QString& userId, const QStringList& msgIds)
{
    IniSettings settings(kFileName);
    for (const QString& id : msgIds) {
        settings.setValue(userId, id, true);
    }
}

void rChatGiftData::addPending(const ChatGiftInfo& info)
{
    followSignedInUser();
    if (m_received.contains(info.msgId)) {
        return;
    }
    m_pending.insert(info.msgId, info.msgTime);
    // Starting a running timer begins its delay anew, so a burst of cards ends in one query, sent
    // kQueryDelayMs after the last of them.
    m_queryTimer.start();
}

void rChatGiftData::queryPending()
{
    followSignedInUser();
    QStringList ids;
    QStringList dates;
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        // Both lists grow in the same pass, so the date at an index belongs to the id at that
        // index.
        ids << it.key();
        dates << QDateTime::fromSecsSinceEpoch(it.value()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    if (ids.isEmpty() || dates.isEmpty()) {
        return;
    }
    // The batch is copied and m_pending emptied before the request, so cards registered while it
    // runs form the next batch. The copy later tells which of the asked ids were not collected.
    const QStringList keys = m_pending.keys();
    m_pending.clear();

    QPointer<rChatGiftData> self(this);
    const QString userId = m_userId;
    MessageCmd_getMsgConfirmStatus(ids, dates).then([self, keys, userId](const RRServerResponse& response) {
        if (!self) {
            return;
        }
        if (response.state != 1) {
            rFriendChatManager::getInstance()->showToast(getResponseErrorText(response));
            return;
        }
        if (!response.message) {
            return;
        }
        const QStringList collected = response.message->getRepeatedString(QStringLiteral("datas"));
        const QSet<QString> collectedSet(collected.cbegin(), collected.cend());
        // The ids are the asking user's, whoever is signed in now.
        writeReceived(userId, QStringList(collectedSet.cbegin(), collectedSet.cend()));
        // After a change of user the answer goes to the file only, since m_received now holds the
        // other user's ids.
        if (userId != self->m_userId) {
            return;
        }
        for (const QString& id : collectedSet) {
            self->m_received.insert(id);
        }
        for (const QString& id : keys) {
            // If 7, 8 and 9 were asked and the answer holds 8, the signal goes out for 7 and 9
            // with false; 8 is recorded without a signal.
            if (!collectedSet.contains(id)) {
                emit self->sigChatGiftStatus(id, false);
            }
        }
    });
}

void rChatGiftData::confirmGift(const ChatGiftInfo& info)
{
    followSignedInUser();
    // Inserted before the request is sent, so a later addPending() for the same message returns
    // early and asks nothing.
    m_received.insert(info.msgId);
    // Here the message's time goes out as the day alone, whereas queryPending() sends it down to
    // the second.
    BagCmd_confirmGiftByChat(info.senderId, info.giftId, info.giftNum, info.orderId, info.msgId,
        QDateTime::fromSecsSinceEpoch(info.msgTime).toString(QStringLiteral("yyyy-MM-dd")), info.roomId);
    writeReceived(m_userId, { info.msgId });
}
