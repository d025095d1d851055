#pragma once

#include "service/users/E_DataUpdateType.h"
#include "service/users/rrMedalInfo.h"
#include "service/users/stVipIdBgInfo.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVector>

class RProtoBufMessage;

// The noble membership of a user.
struct stNobleInfo
{
    int RenewNobleId = 0;
    qint64 overTime = 0;
    QVector<int> nobleList;
    bool bAuto = false;
    int experienceNobleId = 0;
    qint64 experienceOverTime = 0;
    bool experienceAuto = false;
    qint64 nobleVipOverTime = 0;
};

// The client's record of one user, shared by every window through the user
// cache. It fills itself from protocol messages and announces each change
// with dataChanged. Its members are read and written directly by other parts.
class rUserInfo : public QObject
{
    Q_OBJECT

public:
    explicit rUserInfo(const QString& userId);

    // The name a user in a warrior cloak is shown by.
    static constexpr const char* kCloakedName = "身披勇士斗篷的用户";

    // Fill operations: false for a null message (nothing changes), else true.
    bool setData(RProtoBufMessage* message, bool withFocus);
    bool setFriendData(RProtoBufMessage* message);
    bool setMedalData(RProtoBufMessage* message);
    bool setNobleData(RProtoBufMessage* message);

    void setFunLevel(int level);
    void setStamp(int stampId, qint64 endTime);
    // kind 1: the noble, kind 2: the trial membership.
    void setNobleAuto(bool on, int kind);
    void setLikes(int likes) { m_nLikes = likes; }
    int getLikes() const { return m_nLikes; }

    QString getNickName() const;
    QString getRemarkName() const;
    bool isOnline() const;
    int getVipLevel() const;
    int getVipType() const { return m_eVipType; }
    int getStampId() const;
    QString getFirstPinYinLetter() const;
    stVipIdBgInfo getVipIdBgInfo() const { return m_vipIdBgInfo; }
    QJsonObject toJson() const;

    QString m_userId;
    QString m_cuteId;
    QString m_cuteType;
    QString m_cuteUrl;
    QString m_strNickName;
    QString m_strRemarkName;
    QString m_strImageFrame;
    QString m_strSlogan;
    QString m_strThirdIconUrl;
    QString m_strStampUserId;
    QString m_strStampNickName;
    qint64 m_nStampOverTime = 0;
    int m_nSex = 0;
    int m_nAge = 0;
    int m_nFunsGroup = 0;
    int m_nLogoTime = -1;
    int m_nLevel = 0;
    int m_nLiveLevel = 0;
    int m_nHotLevel = 0;
    int m_nFunLevel = 1;
    int m_nNobilityLevel = 0;
    int m_pkLevel = 0;
    int m_nVipLevel = 0;
    qint64 m_nVipOverTime = 0;
    int m_nCharmNum = 0;
    int m_nPetLevel = 0;
    int m_nPetVipLv = 0;
    int m_nStampId = 0;
    int m_nFriends = 0;
    int m_nAnchorLevel = 0;
    int m_nFriStatus = -1;
    bool m_bIsNewUser = false;
    bool m_bIsWeekStar = false;
    bool m_bIsOnline = false;
    bool m_livefocus = false;
    QString m_stayRoomId;
    stMedalContent m_MedalContent;
    QSharedPointer<stNobleInfo> m_pNobleInfo;
    QMap<QString, int> m_FanList;
    bool m_cloak = false;
    bool m_bUpdateSex = false;
    int m_nLikes = 0;
    QString m_stampIcon;
    double m_stampIconWidth = 0;
    double m_stampIconHeight = 0;
    qint64 m_stampIconUpdateTime = 0;
    int m_eVipType = 360;
    stVipIdBgInfo m_vipIdBgInfo;

signals:
    void dataChanged(E_DataUpdateType type = DataUpdateProfile);

private:
    bool isCustomerService() const;
    void readBaseFields(RProtoBufMessage& message);
    void readCuteInfo(RProtoBufMessage& message, const QString& field);
    void readFansList(RProtoBufMessage& message);
    void registerPictures(RProtoBufMessage& message);
};
