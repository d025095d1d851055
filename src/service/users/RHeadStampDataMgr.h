#pragma once

#include "rnetwork/RProtoBufMessage.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtPromise>

#include <functional>

struct stHeadStampBroadcast;

// The head stamp each user wears, as replies and broadcasts report it.
class RHeadStampDataMgr : public QObject
{
    Q_OBJECT

public:
    // A picture that failed to come is asked for again only after this long.
    static constexpr qint64 kImageRetryMs = 60000;

    static RHeadStampDataMgr* getInstance();

    // Stores the message's "headStampId" for the user; a message without it
    // removes the user's head stamp.
    void setHeadStampFromMessage(const QString& userId, RProtoBufMessage* message);
    void setHeadStampFromMessage(const QString& userId, const RProtoMsgPtr& message);
    // The reply's "liveHeadStampList" runs parallel to userIds; an empty id is
    // skipped (its index still counts), the walk stops where the list ends.
    void setRoomHeadStampList(const QStringList& userIds, const RProtoMsgPtr& reply);
    // The one writer of the store: an empty id removes the user's entry.
    void setUserHeadStamp(const QString& headStampId, const QString& userId);
    QString getUserHeadStampId(const QString& userId) const;
    // The picture URL of the user's head stamp; empty when the user wears none.
    QString findUserHeadStamp(const QString& userId) const;
    // "<ImageResServer>/app/images/activity/headStamp/<id>.png"; empty for an empty id.
    QString getHeadStampUrl(const QString& headStampId) const;
    // The image cache's temporary file for a picture URL; empty for an empty URL.
    QString getHeadStampTempPath(const QString& url) const;
    static bool isReadableImage(const QString& path);
    // A path to draw for the user at once: the head stamp's picture when it
    // is on disk (else its download starts, at most once a minute per
    // picture), then unless stampOnly the head image or ":/default.jpg".
    QString getHeadStampImagePath(const QString& userId, bool stampOnly);
    // The local file of a head stamp's picture, fetched into the image cache's
    // temporary folder when needed; an empty id gives an empty path.
    QtPromise::QPromise<QString> loadHeadStampImageById(const QString& headStampId);
    // The local file of a head stamp picture URL, empty when it does not load.
    QtPromise::QPromise<QString> loadHeadStampImageByUrl(const QString& url);
    // The local file of the user's head stamp; without one (or when it does
    // not load) the user's head image when stampOnly is false and a hint is
    // given, else an empty path. An empty user id gives an empty path.
    QtPromise::QPromise<QString> loadHeadStampImage(const QString& userId, const QString& fallbackHint, bool stampOnly);
    void clearHeadStamps();
    void emitHeadStampPublic(stHeadStampBroadcast info);

    // "Now" of the download throttle (the local clock unless a test sets one).
    void setClock(std::function<QDateTime()> now);

signals:
    void sigChangeHeadStamp(QString userId);

private slots:
    void sltRecvBroadCast(int protoId, RProtoMsgPtr pbMsg);

private:
    explicit RHeadStampDataMgr(QObject* parent = nullptr);
    void parseHeadStampBroadcast(const RProtoMsgPtr& message);

    QMap<QString, QString> m_userHeadStamps;
    QMap<QString, QDateTime> m_imageRequestTimes;
    std::function<QDateTime()> m_now;
};
