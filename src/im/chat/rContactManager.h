#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QtPromise>

// What the client knows of a chat contact; the chat window reads the second
// text as the bubble of the contact's messages.
struct ContactInfo
{
    QString userId;
    QString bubbleId;
    QString nickName;
    QString headUrl;
};

// Gives every outgoing private message the sender's profile summary, turns the
// intimacy broadcast into a signal for the open chat windows and answers
// contact lookups. One per process.
class rContactManager : public QObject
{
    Q_OBJECT

public:
    static rContactManager* getInstance();

    // The signed-in user's profile summary as compact JSON; empty while that
    // user's record is not cached.
    QString buildUserDataJson(bool isAnimtedFace, bool isPotentialUser) const;
    // The stored contact, or empty texts.
    ContactInfo getContact(const QString& userId) const;
    // Already resolved: contacts need no loading.
    QtPromise::QPromise<void> loadContact(const QString& userId);
    void onIntimateBroadcast(const RProtoMsgPtr& message);

signals:
    void sigIntimateBroadcast(QString userId, int num);

private:
    rContactManager() = default;

    QMap<QString, ContactInfo> m_contacts;
};
