// The process-wide record of which gift messages the signed-in user has
// collected, shared by the gift cards and the wedding invitation cards.
//
// Collected message ids are kept in memory and in "ChatGift.ini" (one group
// per user id, one key per message). Cards register the messages they show;
// once registrations pause for a second, one "MessageCmd.getMsgConfirmStatus"
// asks the server about all of them, the collected ones are recorded and the
// open ones are announced with sigChatGiftStatus(id, false). Collecting
// records the message at once and tells the server.
//
// The ids in memory belong to the user they were read for: when another user
// has signed in since, the set is read again for that user before it is used.
#pragma once

#include "im/items/ChatGiftInfo.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

class rChatGiftData : public QObject
{
    Q_OBJECT

public:
    static constexpr int kQueryDelayMs = 1000;
    static const QString kFileName; // "ChatGift.ini"

    static rChatGiftData* getInstance();

    // Reads the collected ids of the signed-in user from the file.
    void loadReceived();
    // A card shows this message: ask about it with the next batch, unless it
    // is known to be collected.
    void addPending(const ChatGiftInfo& info);
    // The user collects the message: recorded at once, then sent to the server.
    void confirmGift(const ChatGiftInfo& info);

signals:
    // status false: the message is still to be collected.
    void sigChatGiftStatus(QString msgId, bool status);

public slots:
    void queryPending();

private:
    rChatGiftData();
    ~rChatGiftData() override;

    static QString currentUserId();
    // Reloads the set when the signed-in user is not the one it was read for.
    void followSignedInUser();
    static void writeReceived(const QString& userId, const QStringList& msgIds);

    QSet<QString> m_received;
    QMap<QString, qint64> m_pending; // message id -> message time
    QTimer m_queryTimer;
    QString m_userId; // whose ids m_received holds
};
