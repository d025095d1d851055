#pragma once

#include "service/users/E_DataUpdateType.h"
#include "service/users/rUserAccountTypes.h"
#include "service/users/rrMedalInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QtPromise>

class RProtoBufMessage;
class rUserInfo;

// The process-wide cache of user records, and the figures of the logged-in
// account. Look-ups never send a request; the request methods refresh the
// cached record and the changes reach listeners as sigUserInfoDataChanged.
class rUserInfoManager : public QObject
{
    Q_OBJECT

public:
    static rUserInfoManager* getInstance();
    ~rUserInfoManager() override;

    // --- account values ---
    static bool isSpecialRangeId(const QString& userId);
    bool isCustomerServiceId(const QString& userId) const;
    QString getCustomerServiceId() const { return m_customerServiceId; }
    bool hasPhoneNumber() const { return !m_phoneNumber.isEmpty(); }
    QString getPhoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString& phoneNumber) { m_phoneNumber = phoneNumber; }
    void setCheckSimplePwd(bool check) { m_checkSimplePwd = check; }
    ColorfulIdInfo getColorfulIdInfo() const { return m_colorfulIdInfo; }
    void setColorfulIdInfo(const ColorfulIdInfo& info) { m_colorfulIdInfo = info; }
    NumberSkinInfo getNumberSkinInfo() const { return m_numberSkinInfo; }
    void setNumberSkinInfo(const NumberSkinInfo& info) { m_numberSkinInfo = info; }
    NumberSkinInfo getIdOuterShowCard() const { return m_idOuterShowCard; }
    void setIdOuterShowCard(const NumberSkinInfo& info) { m_idOuterShowCard = info; }
    void onCloakButtonReady() { }
    void onSignReady() { }

    // --- the record cache ---
    QSharedPointer<rUserInfo> getUserInfo(const QString& userId) const;
    QSharedPointer<rUserInfo> getMyUserInfo() const;
    // The nick name of a cached user; empty when the user is not cached.
    static QString cachedNickName(const QString& userId);
    bool hasUserInfo(const QString& userId) const;
    void updateUserInfo(RProtoBufMessage* message, bool withFocus);
    void updateFriendInfo(RProtoBufMessage* message);
    void addUserInfo(QSharedPointer<rUserInfo> info);

    // --- own account figures ---
    QtPromise::QPromise<void> requestMyLevelInfo();
    const MyLevelInfo& getMyLevelInfo() const { return m_levelInfo; }
    void requestWallet();
    double getBlackBeanCount() const { return m_blackBeanCount; }
    qlonglong getDiamondCount() const { return m_diamondCount; }
    void setBlackBeanCount(double count);
    void setDiamondCount(qlonglong count);
    void requestMuteMsg();
    bool hasMuteMsg() const { return !m_muteMsg.isEmpty(); }
    bool hasPublicMuteMsg() const { return !m_publicMuteMsg.isEmpty(); }
    QString getMuteMsg() const { return m_muteMsg; }
    QString getPublicMuteMsg() const { return m_publicMuteMsg; }
    void setMuteMsg(const QString& text) { m_muteMsg = text; }
    void setPublicMuteMsg(const QString& text) { m_publicMuteMsg = text; }
    bool isMyCloakOn() const;
    void switchWarriorCloak();
    void updateWarriorCloak(bool on);
    void flushCloakUpdate() { }
    QtPromise::QPromise<void> requestSuperHighDefinitionWhiteList();
    bool isSuperHighDefinitionWhiteList() const { return m_superHighDefinition; }
    void checkSimplePwd();
    bool isExclusiveService() const { return m_exclusiveService; }
    void setExclusiveService(bool exclusive);

    // --- requests about users ---
    QtPromise::QPromise<void> requestUserDetail(const QString& userId, bool reuse, int sourceType);
    QtPromise::QPromise<void> requestUserOptList(const QString& userId, bool reuse);
    QtPromise::QPromise<void> requestNobleInfo(const QString& userId);
    void requestFirstCustomerService();

    // --- chat bubbles, medals and fans group ---
    void requestMyBubbleInfo();
    void setUseBubble(const QString& bubbleId);
    const stBubbleInfo& getUseBubble() const { return m_bubbleInfo; }
    QtPromise::QPromise<QList<rrMedalInfo>> requestMyMedalInfo(const QString& userId);
    QtPromise::QPromise<void> requestMyFansGroupData();
    QtPromise::QPromise<int> isInFansGroup(QString liveUserId, QString targetId);

    // The options asked for with every option-list request.
    static constexpr qint64 kUserOptionMask = 544553016;
    // Longest wait for the top-resolution whitelist answer.
    static int whiteListTimeoutMs;

    // Public: the login service, the live manager and the user cards use it.
    bool m_bIsSilent = false;

signals:
    void sigUserInfoDataChanged(QString userId, E_DataUpdateType type = DataUpdateProfile);
    void sigDiamondCountUpdate(qlonglong diamond);
    void sigBeansCountUpdate(qlonglong diamond);
    void sigSetBubbleConfig(bool success);
    void sigIsVipService(bool);
    void sigCloakVisible(bool status);

private slots:
    void onUserInfoDataChanged(E_DataUpdateType type);

private:
    explicit rUserInfoManager(QObject* parent = nullptr);
    QString myUserId() const;
    // Stores the record of a detail or option-list reply under the id.
    QSharedPointer<rUserInfo> placeRecord(
        const QString& userId, bool reuse, RProtoBufMessage* message, bool withHeadStamp);
    void watch(const QSharedPointer<rUserInfo>& info);

    QMap<QString, QSharedPointer<rUserInfo>> m_mapUserInfo;
    QString m_customerServiceId;
    QString m_phoneNumber;
    MyLevelInfo m_levelInfo;
    QString m_publicMuteMsg;
    QString m_muteMsg;
    bool m_checkSimplePwd = false;
    qlonglong m_diamondCount = 0;
    double m_blackBeanCount = 0;
    stBubbleInfo m_bubbleInfo;
    bool m_exclusiveService = false;
    bool m_superHighDefinition = false;
    ColorfulIdInfo m_colorfulIdInfo;
    NumberSkinInfo m_numberSkinInfo;
    NumberSkinInfo m_idOuterShowCard;
};
