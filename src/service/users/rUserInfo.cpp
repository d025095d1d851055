#include "service/users/rUserInfo.h"

#include "live/manager/RLiveMgr.h"
#include "rglobal/EDataTable.h"
#include "rglobal/RDataTableMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rutility/RPinYin.h"
#include "rutility/RUrlCodec.h"
#include "service/images/rUserImageInfoManager.h"
#include "service/users/RFansModel.h"
#include "service/users/rUserInfoManager.h"

#include <QDebug>
#include <QJsonArray>

namespace {

const QString kCustomerServiceName = QStringLiteral("24小时在线客服");

// Each reader stores the field into out only when the message has it.
template <typename T, typename Getter>
bool readField(const RProtoBufMessage& m, const char* name, T& out, Getter getter)
{
    const QString key = QLatin1String(name);
    if (!m.hasField(key)) {
        return false;
    }
    (m.*getter)(key, out, T());
    return true;
}

bool readString(const RProtoBufMessage& m, const char* name, QString& out)
{
    return readField<QString>(m, name, out,
        static_cast<bool (RProtoBufMessage::*)(const QString&, QString&, const QString&) const>(
            &RProtoBufMessage::getString));
}

bool readDecoded(const RProtoBufMessage& m, const char* name, QString& out)
{
    QString text;
    if (!readString(m, name, text)) {
        return false;
    }
    out = urlDecode(text);
    return true;
}

bool readInt(const RProtoBufMessage& m, const char* name, int& out)
{
    return readField<qint32>(m, name, out,
        static_cast<bool (RProtoBufMessage::*)(const QString&, qint32&, qint32) const>(&RProtoBufMessage::getInt32));
}

bool readInt64(const RProtoBufMessage& m, const char* name, qint64& out)
{
    return readField<qint64>(m, name, out,
        static_cast<bool (RProtoBufMessage::*)(const QString&, qint64&, qint64) const>(&RProtoBufMessage::getInt64));
}

bool readBool(const RProtoBufMessage& m, const char* name, bool& out)
{
    return readField<bool>(m, name, out,
        static_cast<bool (RProtoBufMessage::*)(const QString&, bool&, bool) const>(&RProtoBufMessage::getBool));
}

bool readDouble(const RProtoBufMessage& m, const char* name, double& out)
{
    return readField<double>(m, name, out,
        static_cast<bool (RProtoBufMessage::*)(const QString&, double&, double) const>(&RProtoBufMessage::getDouble));
}

// The head-image URL from the first of the three fields that is present.
bool readHeadUrl(const RProtoBufMessage& m, QString& url)
{
    return readString(m, "thirdIconurl", url) || readString(m, "thirdIconUrl", url) || readString(m, "headUrl", url);
}

} // namespace

rUserInfo::rUserInfo(const QString& userId)
    : m_userId(userId)
{ }

bool rUserInfo::isCustomerService() const
{
    return rUserInfoManager::getInstance()->isCustomerServiceId(m_userId);
}

bool rUserInfo::setData(RProtoBufMessage* message, bool withFocus)
{
    if (!message) {
        return false;
    }
    readBaseFields(*message);
    if (withFocus) {
        if (!readBool(*message, "livefocus", m_livefocus) && !readBool(*message, "liveFocus", m_livefocus)) {
            m_livefocus = false;
        }
        if (!readString(*message, "headFrameId", m_strImageFrame)) {
            m_strImageFrame.clear();
        }
    }
    readFansList(*message);
    registerPictures(*message);
    setMedalData(message);
    return true;
}

void rUserInfo::readBaseFields(RProtoBufMessage& m)
{
    readDecoded(m, "nickName", m_strNickName);
    readDecoded(m, "friendRemark", m_strRemarkName);
    readInt(m, "logoTime", m_nLogoTime);
    readInt(m, "sex", m_nSex);
    readInt(m, "age", m_nAge);
    readInt(m, "funsGroup", m_nFunsGroup);
    readDecoded(m, "slogan", m_strSlogan);
    if (m.hasField(QStringLiteral("friendStatus"))) {
        qint32 status = -1;
        m.getInt32(QStringLiteral("friendStatus"), status, -1);
        m_nFriStatus = status;
    }
    readInt(m, "level", m_nLevel);
    int funLevel = 0;
    if (readInt(m, "funlevel", funLevel)) {
        setFunLevel(funLevel);
    }
    if (readInt(m, "funLevel", funLevel)) {
        setFunLevel(funLevel);
    }
    readInt(m, "livelevel", m_nLiveLevel);
    readInt(m, "liveLevel", m_nLiveLevel);
    readInt(m, "petLevel", m_nPetLevel);
    readInt(m, "petVipLv", m_nPetVipLv);
    readInt(m, "vipLv", m_nVipLevel);
    readInt(m, "vipType", m_eVipType);
    bool isVip = false;
    if (readBool(m, "isVip", isVip)) {
        m_nVipLevel = isVip ? 1 : 0;
    }
    readInt64(m, "vipOverTime", m_nVipOverTime);
    readInt(m, "hotlevel", m_nHotLevel);
    readInt(m, "friends", m_nFriends);
    readInt(m, "stampId", m_nStampId);
    readString(m, "stampUserId", m_strStampUserId);
    readDecoded(m, "stampNickName", m_strStampNickName);
    qint64 stampLeftMs = 0;
    if (readInt64(m, "stampOverTime", stampLeftMs)) {
        m_nStampOverTime = RLiveMgr::getInstance()->getServerTime() + stampLeftMs / 1000;
    }
    readString(m, "stampIcon", m_stampIcon);
    readDouble(m, "stampIconWidth", m_stampIconWidth);
    readDouble(m, "stampIconHeight", m_stampIconHeight);
    readInt64(m, "stampIconUpdateTime", m_stampIconUpdateTime);
    readInt(m, "charmLevel", m_nCharmNum);
    readInt(m, "nobleId", m_nNobilityLevel);
    readInt(m, "currNobleId", m_nNobilityLevel);
    readString(m, "headUrl", m_strThirdIconUrl);
    if (!readString(m, "thirdIconurl", m_strThirdIconUrl)) {
        readString(m, "thirdIconUrl", m_strThirdIconUrl);
    }
    readInt(m, "anchorLevel", m_nAnchorLevel);
    readBool(m, "online", m_bIsOnline);
    readString(m, "memberIdCute", m_cuteId);
    readString(m, "userIdCute", m_cuteId);
    readCuteInfo(m, QStringLiteral("cuteInfo"));
    readCuteInfo(m, QStringLiteral("userIdCuteInfo"));
    readBool(m, "isOnline", m_bIsOnline);
    readBool(m, "isNewUser", m_bIsNewUser);
    readBool(m, "isWeekStar", m_bIsWeekStar);
    readBool(m, "isWarriorCloak", m_cloak);
    bool profileCard = false;
    if (readBool(m, "hasProfileCard", profileCard)) {
        // The user owns a profile card, which a slogan change uses up.
        setProperty("hasProfileCard", profileCard);
    }
    if (readString(m, "roomId", m_stayRoomId)) {
        emit dataChanged(DataUpdateRoom);
    }
    if (const RProtoMsgPtr details = m.getMutableMessage(QStringLiteral("details"))) {
        if (readString(*details, "roomId", m_stayRoomId)) {
            emit dataChanged(DataUpdateRoom);
        }
    }
    readInt(m, "likes", m_nLikes);
}

void rUserInfo::readCuteInfo(RProtoBufMessage& message, const QString& field)
{
    const RProtoMsgPtr cute = message.getMutableMessage(field);
    if (!cute) {
        return;
    }
    cute->getString(QStringLiteral("cuteNumber"), m_cuteId, QString());
    cute->getString(QStringLiteral("type"), m_cuteType, QString());
    cute->getString(QStringLiteral("icon"), m_cuteUrl, QString());
    rUserImageInfoManager::getInstance()->setImageUrl(m_userId, m_cuteUrl, LoadCuteIcon);
}

void rUserInfo::readFansList(RProtoBufMessage& message)
{
    const QVector<RProtoMsgPtr> entries = message.getMutableRepeatedPtrField(QStringLiteral("fansList"));
    if (entries.isEmpty()) {
        return;
    }
    m_FanList.clear();
    RLiveMgr* live = RLiveMgr::getInstance();
    const QString liveAnchorId = live->getLiveAnchorId();
    for (const RProtoMsgPtr& entry : entries) {
        if (!entry) {
            continue;
        }
        QString anchorId;
        int days = 0;
        readString(*entry, "anchorId", anchorId);
        readInt(*entry, "buyFansMaxDay", days);
        m_FanList.insert(anchorId, days);
        if (!anchorId.isEmpty() && anchorId == liveAnchorId) {
            FansInfo fan;
            fan.buyFansMaxDay = days;
            live->getFansModel()->indexFan(m_userId, fan);
            live->getFansModel2()->indexFan(m_userId, fan);
        }
    }
}

void rUserInfo::registerPictures(RProtoBufMessage& message)
{
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    // A message without a picture field leaves the known URL alone.
    QString headUrl;
    if (readHeadUrl(message, headUrl)) {
        images->setImageUrl(m_userId, headUrl, LoadHeadImage);
    }
    QString frameId;
    if (readString(message, "headFrameId", frameId)) {
        images->setHeadFrameId(m_userId, frameId);
    }
}

bool rUserInfo::setMedalData(RProtoBufMessage* message)
{
    if (!message) {
        return false;
    }
    if (message->getFiledSize(QStringLiteral("medals")) > 0) {
        m_MedalContent.medals.clear();
        const int version = RDataTableMgr::getInstance()->getTableVersion(EDataTable::Medal);
        for (const RProtoMsgPtr& entry : message->getMutableRepeatedPtrField(QStringLiteral("medals"))) {
            if (entry) {
                m_MedalContent.medals.append(rrMedalInfo::fromMessage(*entry, version));
            }
        }
    }
    readString(*message, "activityEffectTargetId", m_MedalContent.activityEffectTargetId);
    readBool(*message, "hasFreeGift", m_MedalContent.hasFreeGift);
    readString(*message, "forWhoUserId", m_MedalContent.forWhoUserId);
    readString(*message, "forWhoNickName", m_MedalContent.forWhoNickName);
    readString(*message, "fontColor", m_MedalContent.fontColor);
    emit dataChanged(DataUpdateProfile);
    return true;
}

bool rUserInfo::setFriendData(RProtoBufMessage* message)
{
    if (!message) {
        return false;
    }
    rUserImageInfoManager* images = rUserImageInfoManager::getInstance();
    readDecoded(*message, "remark", m_strNickName);
    readBool(*message, "online", m_bIsOnline);
    if (readString(*message, "headUrl", m_strThirdIconUrl)) {
        images->setImageUrl(m_userId, m_strThirdIconUrl, LoadHeadImage);
    }
    if (readString(*message, "headFrame", m_strImageFrame)) {
        images->setHeadFrameId(m_userId, m_strImageFrame);
    }
    readInt(*message, "sex", m_nSex);
    readInt(*message, "age", m_nAge);
    readBool(*message, "updateSex", m_bUpdateSex);
    emit dataChanged(DataUpdateProfile);
    return true;
}

bool rUserInfo::setNobleData(RProtoBufMessage* message)
{
    if (!message) {
        return false;
    }
    auto noble = QSharedPointer<stNobleInfo>::create();
    readInt(*message, "nobleId", noble->RenewNobleId);
    qInfo().noquote() << "可续费贵族id" << m_userId << noble->RenewNobleId;
    readInt64(*message, "overTime", noble->overTime);
    if (message->getFiledSize(QStringLiteral("nobleList")) > 0) {
        noble->nobleList = message->getRepeatedInt32(QStringLiteral("nobleList"));
    }
    readBool(*message, "auto", noble->bAuto);
    readInt(*message, "experienceNobleId", noble->experienceNobleId);
    readInt64(*message, "experienceOverTime", noble->experienceOverTime);
    readBool(*message, "experienceAuto", noble->experienceAuto);
    readInt64(*message, "nobleVipOverTime", noble->nobleVipOverTime);
    m_pNobleInfo = noble;
    if (const RProtoMsgPtr base = message->getMutableMessage(QStringLiteral("userBase"))) {
        readInt(*base, "nobleId", m_nNobilityLevel);
        int funLevel = 0;
        if (readInt(*base, "funLevel", funLevel)) {
            setFunLevel(funLevel);
        }
        readInt(*base, "level", m_nLevel);
        if (!readString(*base, "headFrameId", m_strImageFrame)) {
            m_strImageFrame.clear();
        }
    }
    emit dataChanged(DataUpdateProfile);
    return true;
}

void rUserInfo::setFunLevel(int level)
{
    if (level == m_nFunLevel) {
        return;
    }
    if (level <= 0) {
        qInfo().noquote() << "set error funlevel" << m_userId << level;
        return;
    }
    m_nFunLevel = level;
}

void rUserInfo::setStamp(int stampId, qint64 endTime)
{
    m_nStampId = stampId;
    if (stampId > 0) {
        m_nStampOverTime = endTime;
    }
}

void rUserInfo::setNobleAuto(bool on, int kind)
{
    if (!m_pNobleInfo) {
        return;
    }
    if (kind == 1) {
        if (m_pNobleInfo->bAuto == on) {
            return;
        }
        m_pNobleInfo->bAuto = on;
        if (on) {
            m_pNobleInfo->experienceAuto = false;
        }
    } else if (kind == 2) {
        if (m_pNobleInfo->experienceAuto == on) {
            return;
        }
        m_pNobleInfo->experienceAuto = on;
        if (on) {
            m_pNobleInfo->bAuto = false;
        }
    } else {
        return;
    }
    emit dataChanged(DataUpdateProfile);
}

QString rUserInfo::getNickName() const
{
    return isCustomerService() ? kCustomerServiceName : m_strNickName;
}

QString rUserInfo::getRemarkName() const
{
    return isCustomerService() ? kCustomerServiceName : m_strRemarkName;
}

bool rUserInfo::isOnline() const
{
    return isCustomerService() || m_bIsOnline;
}

int rUserInfo::getVipLevel() const
{
    if (m_nVipOverTime <= 0) {
        return m_nVipLevel;
    }
    return RLiveMgr::getInstance()->getServerTimeMs() > m_nVipOverTime ? 0 : m_nVipLevel;
}

int rUserInfo::getStampId() const
{
    if (m_nStampId <= 0 || RLiveMgr::getInstance()->getServerTime() >= m_nStampOverTime) {
        return 0;
    }
    return m_nStampId;
}

QString rUserInfo::getFirstPinYinLetter() const
{
    const QString& name = m_strRemarkName.isEmpty() ? m_strNickName : m_strRemarkName;
    return QString(QLatin1Char(firstPinYinLetter(name)));
}

QJsonObject rUserInfo::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("m_userId"), m_userId);
    json.insert(QStringLiteral("m_cuteId"), m_cuteId);
    json.insert(QStringLiteral("m_cuteType"), m_cuteType);
    json.insert(QStringLiteral("m_cuteUrl"), m_cuteUrl);
    json.insert(QStringLiteral("m_strNickName"), m_strNickName);
    json.insert(QStringLiteral("m_strRemarkName"), m_strRemarkName);
    json.insert(QStringLiteral("m_strImageFrame"), m_strImageFrame);
    json.insert(QStringLiteral("m_strSlogan"), m_strSlogan);
    json.insert(QStringLiteral("m_strThirdIconUrl"), m_strThirdIconUrl);
    json.insert(QStringLiteral("m_strStampUserId"), m_strStampUserId);
    json.insert(QStringLiteral("m_strStampNickName"), m_strStampNickName);
    json.insert(QStringLiteral("m_nStampOverTime"), m_nStampOverTime);
    json.insert(QStringLiteral("m_stampIcon"), m_stampIcon);
    json.insert(QStringLiteral("m_stampIconWidth"), m_stampIconWidth);
    json.insert(QStringLiteral("m_stampIconHeight"), m_stampIconHeight);
    json.insert(QStringLiteral("m_stampIconUpdateTime"), m_stampIconUpdateTime);
    json.insert(QStringLiteral("m_nSex"), m_nSex);
    json.insert(QStringLiteral("m_nAge"), m_nAge);
    json.insert(QStringLiteral("m_nFunsGroup"), m_nFunsGroup);
    json.insert(QStringLiteral("m_nLevel"), m_nLevel);
    json.insert(QStringLiteral("m_nLiveLevel"), m_nLiveLevel);
    json.insert(QStringLiteral("m_nFunLevel"), m_nFunLevel);
    json.insert(QStringLiteral("m_nNobilityLevel"), m_nNobilityLevel);
    json.insert(QStringLiteral("m_pkLevel"), m_pkLevel);
    json.insert(QStringLiteral("m_nVipLevel"), m_nVipLevel);
    json.insert(QStringLiteral("m_eVipType"), m_eVipType);
    json.insert(QStringLiteral("m_nVipOverTime"), m_nVipOverTime);
    json.insert(QStringLiteral("m_nCharmNum"), m_nCharmNum);
    json.insert(QStringLiteral("m_nStampId"), m_nStampId);
    json.insert(QStringLiteral("m_nFriends"), m_nFriends);
    json.insert(QStringLiteral("m_nAnchorLevel"), m_nAnchorLevel);
    json.insert(QStringLiteral("m_nFriStatus"), m_nFriStatus);
    json.insert(QStringLiteral("m_bIsNewUser"), m_bIsNewUser);
    json.insert(QStringLiteral("m_bIsWeekStar"), m_bIsWeekStar);
    json.insert(QStringLiteral("m_bIsOnline"), m_bIsOnline);
    json.insert(QStringLiteral("m_livefocus"), m_livefocus);
    json.insert(QStringLiteral("m_stayRoomId"), m_stayRoomId);

    QJsonArray medals;
    for (const rrMedalInfo& medal : m_MedalContent.medals) {
        medals.append(QJsonObject { { QStringLiteral("id"), medal.id }, { QStringLiteral("type"), medal.type },
            { QStringLiteral("size"), medal.size }, { QStringLiteral("showUserId"), medal.showUserId },
            { QStringLiteral("url"), medal.url }, { QStringLiteral("image"), medal.image } });
    }
    json.insert(QStringLiteral("m_MedalContent"),
        QJsonObject { { QStringLiteral("medals"), medals },
            { QStringLiteral("activityEffectTargetId"), m_MedalContent.activityEffectTargetId },
            { QStringLiteral("hasFreeGift"), m_MedalContent.hasFreeGift },
            { QStringLiteral("forWhoUserId"), m_MedalContent.forWhoUserId },
            { QStringLiteral("forWhoNickName"), m_MedalContent.forWhoNickName },
            { QStringLiteral("fontColor"), m_MedalContent.fontColor } });
    if (m_pNobleInfo) {
        QJsonArray nobles;
        for (int id : m_pNobleInfo->nobleList) {
            nobles.append(id);
        }
        json.insert(QStringLiteral("m_pNobleInfo"),
            QJsonObject { { QStringLiteral("RenewNobleId"), m_pNobleInfo->RenewNobleId },
                { QStringLiteral("overTime"), m_pNobleInfo->overTime },
                { QStringLiteral("bAuto"), m_pNobleInfo->bAuto },
                { QStringLiteral("experienceNobleId"), m_pNobleInfo->experienceNobleId },
                { QStringLiteral("experienceOverTime"), m_pNobleInfo->experienceOverTime },
                { QStringLiteral("experienceAuto"), m_pNobleInfo->experienceAuto },
                { QStringLiteral("nobleVipOverTime"), m_pNobleInfo->nobleVipOverTime },
                { QStringLiteral("nobleList"), nobles } });
    }
    QJsonArray fans;
    for (auto it = m_FanList.constBegin(); it != m_FanList.constEnd(); ++it) {
        fans.append(QJsonObject { { it.key(), it.value() } });
    }
    json.insert(QStringLiteral("m_FanList"), fans);
    json.insert(QStringLiteral("m_cloak"), m_cloak);
    return json;
}
