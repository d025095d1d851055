#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QtPromise>

// The head stamp each user wears, as replies and broadcasts report it.
class RHeadStampDataMgr : public QObject
{
    Q_OBJECT

public:
    static RHeadStampDataMgr* getInstance();

    // Stores the message's "headStampId" for the user; a message without it
    // removes the user's head stamp.
    void setHeadStampFromMessage(const QString& userId, RProtoBufMessage* message);
    void setHeadStampFromMessage(const QString& userId, const RProtoMsgPtr& message);
    // The one writer of the store: an empty id removes the user's entry.
    void setUserHeadStamp(const QString& headStampId, const QString& userId);
    QString getUserHeadStampId(const QString& userId) const;
    // The picture URL of the user's head stamp; empty when the user wears none.
    QString findUserHeadStamp(const QString& userId) const;
    // "<ImageResServer>/app/images/activity/headStamp/<id>.png"; empty for an empty id.
    QString getHeadStampUrl(const QString& headStampId) const;
    // The local file of a head stamp's picture, fetched into the image cache's
    // temporary folder when needed; an empty id gives an empty path.
    QtPromise::QPromise<QString> loadHeadStampImageById(const QString& headStampId);
    // The local file of the user's head stamp; without one (or when it does
    // not load) the user's head image when stampOnly is false and a hint is
    // given, else an empty path. An empty user id gives an empty path.
    QtPromise::QPromise<QString> loadHeadStampImage(const QString& userId, const QString& fallbackHint, bool stampOnly);
    void clearHeadStamps();

signals:
    void sigChangeHeadStamp(QString userId);

private:
    explicit RHeadStampDataMgr(QObject* parent = nullptr);

    QMap<QString, QString> m_userHeadStamps;
};
