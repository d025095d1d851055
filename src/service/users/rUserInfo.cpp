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

#include <type_traits>

namespace {

const QString kCustomerServiceName = QStringLiteral("24小时在线客服");

// Stores the message's field into out only when the message has it; the
// type of out (QString, qint32, qint64, bool, double) is the field's.
template <typename T> bool readField(const RProtoBufMessage& m, const char* name, T& out)
{
    const QString key = QLatin1String(name);
    if (!m.hasField(key)) {
        return false;
    }
    if constexpr (std::is_same_v<T, QString>) {
        m.getString(key, out);
    } else if constexpr (std::is_same_v<T, qint64>) {
        m.getInt64(key, out);
    } else if constexpr (std::is_same_v<T, bool>) {
        m.getBool(key, out);
    } else if constexpr (std::is_same_v<T, double>) {
        m.getDouble(key, out);
    } else {
        static_assert(std::is_same_v<T, qint32>, "a field of another type");
        m.getInt32(key, out);
    }
    return true;
}

// A field for readFields: its name and where it goes.
template <typename T> struct Field
{
    const char* name;
    T& out;
};

template <typename T> Field<T> field(const char* name, T& out)
{
    return { name, out };
}

// Reads the fields in their order (a later one of the same place wins), each
// only when the message has it.
template <typename... T> void readFields(const RProtoBufMessage& m, Field<T>... fields)
{
    (readField(m, fields.name, fields.out), ...);
}

// A text field sent URL-encoded.
bool readDecoded(const RProtoBufMessage& m, const char* name, QString& out)
{
    QString text;
    if (!readField(m, name, text)) {
        return false;
    }
    out = urlDecode(text);
    return true;
}

// The head-image URL from the first of the three fields that is present.
bool readHeadUrl(const RProtoBufMessage& m, QString& url)
{
    return readField(m, "thirdIconurl", url) || readField(m, "thirdIconUrl", url) || readField(m, "headUrl", url);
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
        if (!readField(*message, "livefocus", m_livefocus) && !readField(*message, "liveFocus", m_livefocus)) {
            m_livefocus = false;
        }
        if (!readField(*message, "headFrameId", m_strImageFrame)) {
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
    readFields(m, field("logoTime", m_nLogoTime), field("sex", m_nSex), field("age", m_nAge),
        field("funsGroup", m_nFunsGroup));
    readDecoded(m, "slogan", m_strSlogan);
    if (m.hasField(QStringLiteral("friendStatus"))) {
        qint32 status = -1;
        m.getInt32(QStringLiteral("friendStatus"), status, -1);
        m_nFriStatus = status;
    }
    readField(m, "level", m_nLevel);
    int funLevel = 0;
    if (readField(m, "funlevel", funLevel)) {
        setFunLevel(funLevel);
    }
    if (readField(m, "funLevel", funLevel)) {
        setFunLevel(funLevel);
    }
    readFields(m, field("livelevel", m_nLiveLevel), field("liveLevel", m_nLiveLevel), field("petLevel", m_nPetLevel),
        field("petVipLv", m_nPetVipLv), field("vipLv", m_nVipLevel), field("vipType", m_eVipType));
    bool isVip = false;
    if (readField(m, "isVip", isVip)) {
        m_nVipLevel = isVip ? 1 : 0;
    }
    readFields(m, field("vipOverTime", m_nVipOverTime), field("hotlevel", m_nHotLevel), field("friends", m_nFriends));
    // The stamp the user wears, and who gave it.
    readFields(m, field("stampId", m_nStampId), field("stampUserId", m_strStampUserId));
    readDecoded(m, "stampNickName", m_strStampNickName);
    qint64 stampLeftMs = 0;
    if (readField(m, "stampOverTime", stampLeftMs)) {
        m_nStampOverTime = RLiveMgr::getInstance()->getServerTime() + stampLeftMs / 1000;
    }
    readFields(m, field("stampIcon", m_stampIcon), field("stampIconWidth", m_stampIconWidth),
        field("stampIconHeight", m_stampIconHeight), field("stampIconUpdateTime", m_stampIconUpdateTime));
    readFields(m, field("charmLevel", m_nCharmNum), field("nobleId", m_nNobilityLevel),
        field("currNobleId", m_nNobilityLevel), field("headUrl", m_strThirdIconUrl));
    if (!readField(m, "thirdIconurl", m_strThirdIconUrl)) {
        readField(m, "thirdIconUrl", m_strThirdIconUrl);
    }
    readFields(m, field("anchorLevel", m_nAnchorLevel), field("online", m_bIsOnline), field("memberIdCute", m_cuteId),
        field("userIdCute", m_cuteId));
    readCuteInfo(m, QStringLiteral("cuteInfo"));
    readCuteInfo(m, QStringLiteral("userIdCuteInfo"));
    readFields(m, field("isOnline", m_bIsOnline), field("isNewUser", m_bIsNewUser), field("isWeekStar", m_bIsWeekStar),
        field("isWarriorCloak", m_cloak));
    bool profileCard = false;
    if (readField(m, "hasProfileCard", profileCard)) {
        // The user owns a profile card, which a slogan change uses up.
        setProperty("hasProfileCard", profileCard);
    }
    if (readField(m, "roomId", m_stayRoomId)) {
        emit dataChanged(DataUpdateRoom);
    }
    if (const RProtoMsgPtr details = m.getMutableMessage(QStringLiteral("details"))) {
        if (readField(*details, "roomId", m_stayRoomId)) {
            emit dataChanged(DataUpdateRoom);
        }
    }
    readField(m, "likes", m_nLikes);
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
        readField(*entry, "anchorId", anchorId);
        readField(*entry, "buyFansMaxDay", days);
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
    if (readField(message, "headFrameId", frameId)) {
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
    stMedalContent& medals = m_MedalContent;
    readFields(*message, field("activityEffectTargetId", medals.activityEffectTargetId),
        field("hasFreeGift", medals.hasFreeGift), field("forWhoUserId", medals.forWhoUserId),
        field("forWhoNickName", medals.forWhoNickName), field("fontColor", medals.fontColor));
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
    readField(*message, "online", m_bIsOnline);
    if (readField(*message, "headUrl", m_strThirdIconUrl)) {
        images->setImageUrl(m_userId, m_strThirdIconUrl, LoadHeadImage);
    }
    if (readField(*message, "headFrame", m_strImageFrame)) {
        images->setHeadFrameId(m_userId, m_strImageFrame);
    }
    readFields(*message, field("sex", m_nSex), field("age", m_nAge), field("updateSex", m_bUpdateSex));
    emit dataChanged(DataUpdateProfile);
    return true;
}

bool rUserInfo::setNobleData(RProtoBufMessage* message)
{
    if (!message) {
        return false;
    }
    auto noble = QSharedPointer<stNobleInfo>::create();
    readField(*message, "nobleId", noble->RenewNobleId);
    qInfo().noquote() << "可续费贵族id" << m_userId << noble->RenewNobleId;
    readField(*message, "overTime", noble->overTime);
    if (message->getFiledSize(QStringLiteral("nobleList")) > 0) {
        noble->nobleList = message->getRepeatedInt32(QStringLiteral("nobleList"));
    }
    readFields(*message, field("auto", noble->bAuto), field("experienceNobleId", noble->experienceNobleId),
        field("experienceOverTime", noble->experienceOverTime), field("experienceAuto", noble->experienceAuto),
        field("nobleVipOverTime", noble->nobleVipOverTime));
    m_pNobleInfo = noble;
    if (const RProtoMsgPtr base = message->getMutableMessage(QStringLiteral("userBase"))) {
        readField(*base, "nobleId", m_nNobilityLevel);
        int funLevel = 0;
        if (readField(*base, "funLevel", funLevel)) {
            setFunLevel(funLevel);
        }
        readField(*base, "level", m_nLevel);
        if (!readField(*base, "headFrameId", m_strImageFrame)) {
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
