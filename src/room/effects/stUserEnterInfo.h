#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QSharedPointer>
#include <QString>

// One room entry as the two entry banners queue and show it. Copied freely
// into and out of the queues.
struct stUserEnterInfo
{
    // Milliseconds since the epoch; the banners order their heads by it (a
    // time of day would put an entry just before midnight after one just after).
    qint64 enterTime = QDateTime::currentMSecsSinceEpoch();
    int showType = -1; // 0 plain entrant, 1 noble entrant, 2 noble in place (noble banner only)
    QString userId;
    QString nickName;
    QString headPath; // local file of the cached head image
    QString carId;
    QString carResource; // car banner: animation URL; noble banner: local car picture
    QString carFlashName;
    QString carFlashVersion;
    int identity = 0;
    int funLevel = 0;
    int guardType = 0; // guard term in days (30, 180, 360), 0 for no guard
    QString fansClubName;
    int nobleId = 0;
    int logoTime = 0;
    QString thirdIconurl;
    QSharedPointer<QObject> userData; // carried along, never read by the banners
    int carShowType = 0; // 0 small, 2 large and centred, 3 wide, other positive large
    QString streamShowFlash;
    QString cpLeftUserHeadUrl;
    QString cpRightUserHeadUrl;
    QString enterText = QStringLiteral(""); // "[...]" marks where the nickname goes
    QString enterTextStyle = QStringLiteral("");
    QString leftUserName;
    QString rightUserName;
    QString anchorId;
    QString streamLeftUserHeadUrl;
    QString streamRightUserHeadUrl;
    int streamType = 0;
    int delayTime = 0; // milliseconds before the noble panel fades in
    QString newStreamShowFlash;
};

Q_DECLARE_METATYPE(stUserEnterInfo)
