#include "service/users/rUserInfoManager.h"

#include "rglobal/EDataTable.h"
#include "rglobal/RDataTableMgr.h"
#include "rglobal/RMedalMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RProtoBufMessage.h"
#include "rutility/RRPromiseError.h"
#include "service/requests/BagCmd.h"
#include "service/requests/LiveRoomCmd.h"
#include "service/requests/MyCmd.h"
#include "service/requests/NobleCmd.h"
#include "service/requests/RCmdRequest.h"
#include "service/requests/RoomCmd.h"
#include "service/requests/UserCmd.h"
#include "service/requests/UserDetailCmd.h"
#include "service/requests/UserItemsCmd.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/RHeadStampDataMgr.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserNotice.h"
#include "widgets/rSignalsMgr.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

using QtPromise::QPromise;
using QtPromise::QPromiseReject;
using QtPromise::QPromiseResolve;

int rUserInfoManager::whiteListTimeoutMs = 1000;

namespace {

QString missingMessageText(int state)
{
    return QStringLiteral("ProtoMessage为空，status = %1!").arg(state);
}

} // namespace

void parseColorfulIdColors(const QString& json, QStringList& colors, QString& fontColor)
{
    if (json.isEmpty()) {
        return;
    }
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    if (object.isEmpty()) {
        return;
    }
    for (const QJsonValue& value : object.value(QStringLiteral("colors")).toArray()) {
        colors.append(value.toString());
    }
    fontColor = object.value(QStringLiteral("fontColor")).toString();
}

rUserInfoManager* rUserInfoManager::getInstance()
{
    static rUserInfoManager instance;
    return &instance;
}

rUserInfoManager::rUserInfoManager(QObject* parent)
    : QObject(parent)
{ }

rUserInfoManager::~rUserInfoManager() = default;

QString rUserInfoManager::myUserId() const
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

// ---------------------------------------------------------------- account values

bool rUserInfoManager::isSpecialRangeId(const QString& userId)
{
    const qint64 id = userId.toLongLong(nullptr, 10);
    return id >= 100000000LL && id <= 109999999LL;
}

bool rUserInfoManager::isCustomerServiceId(const QString& userId) const
{
    return !m_customerServiceId.isEmpty() && m_customerServiceId == userId;
}

// ---------------------------------------------------------------- the record cache

QSharedPointer<rUserInfo> rUserInfoManager::getUserInfo(const QString& userId) const
{
    if (userId.isEmpty()) {
        return {};
    }
    return m_mapUserInfo.value(userId);
}

QString rUserInfoManager::cachedNickName(const QString& userId)
{
    const QSharedPointer<rUserInfo> user = getInstance()->getUserInfo(userId);
    return user ? user->getNickName() : QString();
}

QSharedPointer<rUserInfo> rUserInfoManager::getMyUserInfo() const
{
    return getUserInfo(myUserId());
}

bool rUserInfoManager::hasUserInfo(const QString& userId) const
{
    return m_mapUserInfo.contains(userId);
}

void rUserInfoManager::updateUserInfo(RProtoBufMessage* message, bool withFocus)
{
    if (!message) {
        return;
    }
    QString userId;
    message->getString(QStringLiteral("userId"), userId, QString());
    if (userId.isEmpty()) {
        message->getString(QStringLiteral("memberId"), userId, QString());
    }
    if (userId.isEmpty()) {
        return;
    }
    if (const QSharedPointer<rUserInfo> cached = m_mapUserInfo.value(userId)) {
        cached->setData(message, withFocus);
        return;
    }
    auto info = QSharedPointer<rUserInfo>::create(userId);
    info->setData(message, withFocus);
    addUserInfo(info);
}

void rUserInfoManager::updateFriendInfo(RProtoBufMessage* message)
{
    if (!message) {
        return;
    }
    QString userId;
    message->getString(QStringLiteral("friendId"), userId, QString());
    if (userId.isEmpty()) {
        return;
    }
    if (const QSharedPointer<rUserInfo> cached = m_mapUserInfo.value(userId)) {
        cached->setFriendData(message);
        return;
    }
    auto info = QSharedPointer<rUserInfo>::create(userId);
    info->setFriendData(message);
    addUserInfo(info);
}

void rUserInfoManager::addUserInfo(QSharedPointer<rUserInfo> info)
{
    if (!info || info->m_userId.isEmpty()) {
        return;
    }
    // The own record enters the cache only through the detail and option-list requests.
    if (info->m_userId == myUserId()) {
        return;
    }
    m_mapUserInfo.insert(info->m_userId, info);
    watch(info);
    emit sigUserInfoDataChanged(info->m_userId, DataUpdateProfile);
}

void rUserInfoManager::watch(const QSharedPointer<rUserInfo>& info)
{
    connect(info.data(), &rUserInfo::dataChanged, this, &rUserInfoManager::onUserInfoDataChanged, Qt::UniqueConnection);
}

void rUserInfoManager::onUserInfoDataChanged(E_DataUpdateType type)
{
    auto* info = qobject_cast<rUserInfo*>(sender());
    if (!info) {
        return;
    }
    emit sigUserInfoDataChanged(info->m_userId, type);
}

QSharedPointer<rUserInfo> rUserInfoManager::placeRecord(
    const QString& userId, bool reuse, RProtoBufMessage* message, bool withHeadStamp)
{
    QSharedPointer<rUserInfo> info = reuse ? m_mapUserInfo.value(userId) : QSharedPointer<rUserInfo>();
    const bool created = !info;
    if (created) {
        info = QSharedPointer<rUserInfo>::create(userId);
    }
    info->setData(message, true);
    if (withHeadStamp) {
        RHeadStampDataMgr::getInstance()->setHeadStampFromMessage(userId, message);
    }
    m_mapUserInfo.insert(userId, info);
    watch(info);
    if (created) {
        emit sigUserInfoDataChanged(userId, DataUpdateProfile);
    }
    return info;
}

// ---------------------------------------------------------------- own account figures

QPromise<void> rUserInfoManager::requestMyLevelInfo()
{
    m_levelInfo = MyLevelInfo();
    return QPromise<void>([this](const QPromiseResolve<void>& resolve, const QPromiseReject<void>& reject) {
        RCmdRequest("MyCmd.getMyLevelInfo")
            .send()
            .then([this, resolve](const RRServerResponse& response) {
                requireSuccess(response);
                if (!response.message) {
                    throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
                }
                const RProtoBufMessage& m = *response.message;
                MyLevelInfo& info = m_levelInfo;
                const auto text = [&m](const char* name, QString& out) {
                    if (m.hasField(QLatin1String(name))) {
                        m.getString(QLatin1String(name), out, QString());
                    }
                };
                const auto number = [&m](const char* name, int& out) {
                    if (m.hasField(QLatin1String(name))) {
                        m.getInt32(QLatin1String(name), out, 0);
                    }
                };
                text("userLevelName", info.userLevelName);
                number("userLevelNextPoint", info.userLevelNextPoint);
                text("funLevelName", info.funLevelName);
                number("funLevelNextPoint", info.funLevelNextPoint);
                text("charmLevelName", info.charmLevelName);
                number("charmLevelNextPoint", info.charmLevelNextPoint);
                if (m.hasField(QStringLiteral("vipOverTime"))) {
                    qint64 overTime = 0;
                    m.getInt64(QStringLiteral("vipOverTime"), overTime, 0);
                    info.vipOverTime = overTime;
                }
                if (m.hasField(QStringLiteral("vipRate"))) {
                    m.getDouble(QStringLiteral("vipRate"), info.vipRate, 0.0);
                }
                text("achievementLevelName", info.achievementLevelName);
                number("achievementLevelNextPoint", info.achievementLevelNextPoint);
                emit rSignalsMgr::getInstance()->sigUpdateMyLevelInfo();
                resolve();
            })
            .fail([reject](const RRPromiseError& error) {
                qInfo().noquote() << "getMyLevelInfo fail" << error.getText() << error.getCode();
                reject(error);
            })
            .fail([reject](const QString& text) {
                qInfo().noquote() << "获取登录用户当前平台等级、财富等级、魅力等级信息以及距离下一等级经验差失败: "
                        + text;
                reject(RRPromiseError(text, 0));
            })
            .fail([reject]() {
                // Whatever else went wrong, the caller still hears of it.
                qInfo().noquote() << "getMyLevelInfo fail: unknown error";
                reject(RRPromiseError(QStringLiteral("获取等级信息失败"), 0));
            });
    });
}

void rUserInfoManager::requestWallet()
{
    QPointer<rUserInfoManager> self(this);
    BagCmd_getWallet()
        .then([self](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            if (response.state != RRServerResponse::kStateSuccess) {
                throw RRPromiseError(response.text, response.state);
            }
            if (!response.message) {
                return;
            }
            const RProtoBufMessage& m = *response.message;
            if (m.hasField(QStringLiteral("blackBean"))) {
                m.getDouble(QStringLiteral("blackBean"), self->m_blackBeanCount, 0.0);
            }
            if (m.hasField(QStringLiteral("diamond"))) {
                double diamond = 0;
                m.getDouble(QStringLiteral("diamond"), diamond, 0.0);
                self->m_diamondCount = static_cast<qlonglong>(diamond);
            }
            qInfo() << "blackBean" << self->m_blackBeanCount;
            emit self->sigBeansCountUpdate(static_cast<qlonglong>(self->m_blackBeanCount));
            qInfo() << "diamondCount" << self->m_diamondCount;
            emit self->sigDiamondCountUpdate(self->m_diamondCount);
        })
        .fail([](const RRPromiseError& error) {
            qInfo().noquote() << QStringLiteral("获取钱包数据失败===>%1 %2").arg(error.getCode()).arg(error.getText());
        })
        .fail([]() { qInfo().noquote() << "获取钱包数据失败===>unknown error"; });
}

void rUserInfoManager::setBlackBeanCount(double count)
{
    m_blackBeanCount = count;
    emit sigBeansCountUpdate(static_cast<qlonglong>(count));
}

void rUserInfoManager::setDiamondCount(qlonglong count)
{
    m_diamondCount = count;
    emit sigDiamondCountUpdate(count);
}

void rUserInfoManager::requestMuteMsg()
{
    UserDetailCmd_getMuteMsg().then([this](const RRServerResponse& response) {
        if (response.state != RRServerResponse::kStateSuccess || !response.message) {
            qInfo().noquote() << "请求禁言信息失败" << response.state << response.text;
            return;
        }
        const RProtoBufMessage& m = *response.message;
        if (m.hasField(QStringLiteral("muteMsg"))) {
            m.getString(QStringLiteral("muteMsg"), m_muteMsg, QString());
        }
        if (m.hasField(QStringLiteral("publicMuteMsg"))) {
            m.getString(QStringLiteral("publicMuteMsg"), m_publicMuteMsg, QString());
        }
    });
}

bool rUserInfoManager::isMyCloakOn() const
{
    const QSharedPointer<rUserInfo> me = getMyUserInfo();
    return me && me->m_cloak;
}

void rUserInfoManager::switchWarriorCloak()
{
    const bool on = isMyCloakOn();
    if (!RGlobalConfig::getInstance()->getConfig(QStringLiteral("roomId")).isEmpty()) {
        rUserNotice::show(QStringLiteral("提示"), QStringLiteral("你当前在房间内，请退出房间后再修改勇士斗篷状态"));
        return;
    }
    updateWarriorCloak(!on);
}

void rUserInfoManager::updateWarriorCloak(bool on)
{
    QPointer<rUserInfoManager> self(this);
    UserCmd_updateWarriorCloak(on)
        .then([self, on](const RRServerResponse& response) {
            if (!self) {
                return;
            }
            requireSuccess(response);
            if (const QSharedPointer<rUserInfo> me = self->getMyUserInfo()) {
                if (me->m_cloak != on) {
                    me->m_cloak = on;
                }
                emit me->dataChanged(DataUpdateProfile);
            }
        })
        .fail([](const RRPromiseError& error) {
            emit rSignalsMgr::getInstance()->sigAudiencePanelShowToast(error.getText());
        })
        .fail([on]() { qInfo() << "修改隐身斗篷失败" << on; });
}

QPromise<void> rUserInfoManager::requestSuperHighDefinitionWhiteList()
{
    return QPromise<void>([this](const QPromiseResolve<void>& resolve) {
        m_superHighDefinition = false;
        QPointer<rUserInfoManager> self(this);
        RoomCmd_isSuperHighDefinitionWhiteList()
            .timeout(whiteListTimeoutMs)
            .then([self](const RRServerResponse& response) {
                if (self && response.state == RRServerResponse::kStateSuccess && response.message) {
                    response.message->getBool(QStringLiteral("data"), self->m_superHighDefinition, false);
                }
            })
            .fail([]() {})
            .finally([self, resolve]() {
                if (self) {
                    resolve();
                }
            });
    });
}

void rUserInfoManager::checkSimplePwd()
{
    if (!m_checkSimplePwd) {
        return;
    }
    qInfo().noquote() << "request MyCmd_checkSimplePwd";
    MyCmd_checkSimplePwd()
        .then([](const RRServerResponse& response) {
            if (response.state == RRServerResponse::kStateSuccess && response.message) {
                return;
            }
            qInfo().noquote() << "request MyCmd_checkSimplePwd Fail" << response.state << response.text;
        })
        .fail([](const RRPromiseError& error) {
            qInfo().noquote() << "request MyCmd_checkSimplePwd Fail" << error.getCode() << error.getText();
        })
        .fail([]() { qInfo().noquote() << "request MyCmd_checkSimplePwd Fail: unkonwn error"; });
}

void rUserInfoManager::setExclusiveService(bool exclusive)
{
    m_exclusiveService = exclusive;
    qInfo() << "设置专属客服" << exclusive;
    emit sigIsVipService(exclusive);
}

// ---------------------------------------------------------------- requests about users

namespace {

// The three failure handlers of a user request: each logs one line and rejects.
template <typename Chain>
void rejectOnFailure(Chain chain, const QPromiseReject<void>& reject, const QString& userId, const QString& logText,
    const QString& unknownText)
{
    chain
        .fail([reject, userId, logText](const RRPromiseError& error) {
            qInfo().noquote()
                << QStringLiteral("%1===>%2 %3 %4").arg(logText, userId).arg(error.getCode()).arg(error.getText());
            reject(error);
        })
        .fail([reject, userId, logText](const QString& text) {
            qInfo().noquote() << QStringLiteral("%1===>%2 %3").arg(logText, userId, text);
            reject(text);
        })
        .fail([reject, userId, logText, unknownText]() {
            qInfo().noquote() << QStringLiteral("%1===>%2 unknown error").arg(logText, userId);
            reject(unknownText);
        });
}

} // namespace

QPromise<void> rUserInfoManager::requestUserDetail(const QString& userId, bool reuse, int sourceType)
{
    if (userId == myUserId() || isCustomerServiceId(userId)) {
        reuse = true;
    }
    if (userId.isEmpty()) {
        return QPromise<void>::reject(QStringLiteral("用户ID为空!"));
    }
    return QPromise<void>([=](const QPromiseResolve<void>& resolve, const QPromiseReject<void>& reject) {
        auto chain = MyCmd_getUserDetail(userId, true, sourceType).then([=](const RRServerResponse& response) {
            if (response.state == 4062) {
                QString text = getResponseErrorText(response);
                text.replace(QStringLiteral("你被"), QStringLiteral("该用户被"));
                throw RRPromiseError(text, response.state);
            }
            requireSuccess(response);
            if (response.message) {
                placeRecord(userId, reuse, response.message.data(), false);
            }
            resolve();
        });
        rejectOnFailure(
            chain, reject, userId, QStringLiteral("请求用户资料失败"), QStringLiteral("获取用户资料失败错误"));
    });
}

QPromise<void> rUserInfoManager::requestUserOptList(const QString& userId, bool reuse)
{
    if (userId == myUserId() || isCustomerServiceId(userId)) {
        reuse = true;
    }
    if (userId.isEmpty()) {
        return QPromise<void>::reject(QStringLiteral("用户ID为空!"));
    }
    return QPromise<void>([=](const QPromiseResolve<void>& resolve, const QPromiseReject<void>& reject) {
        auto chain = MyCmd_getUserOptList(QStringList { userId }, kUserOptionMask)
                         .then([=](const RRServerResponse& response) {
                             requireSuccess(response);
                             if (!response.message) {
                                 throw missingMessageText(response.state);
                             }
                             const QVector<RProtoMsgPtr> list
                                 = response.message->getMutableRepeatedPtrField(QStringLiteral("list"));
                             if (list.isEmpty() || !list.first()) {
                                 throw QStringLiteral("用户列表为空");
                             }
                             placeRecord(userId, reuse, list.first().data(), true);
                             resolve();
                         })
                         .then([=]() {
                             if (userId == myUserId()) {
                                 return requestMyLevelInfo();
                             }
                             return QPromise<void>::resolve();
                         });
        rejectOnFailure(
            chain, reject, userId, QStringLiteral("请求用户信息失败"), QStringLiteral("获取个人信息失败错误"));
    });
}

QPromise<void> rUserInfoManager::requestNobleInfo(const QString& userId)
{
    if (!m_mapUserInfo.contains(userId)) {
        return QPromise<void>::reject(QStringLiteral("用户ID不存在:%1").arg(userId));
    }
    return QPromise<void>([=](const QPromiseResolve<void>& resolve, const QPromiseReject<void>& reject) {
        auto chain = NobleCmd_getNobleInfo(userId).then([=](const RRServerResponse& response) {
            requireSuccess(response);
            if (!response.message) {
                throw missingMessageText(response.state);
            }
            if (const QSharedPointer<rUserInfo> info = m_mapUserInfo.value(userId)) {
                info->setNobleData(response.message.data());
            }
            resolve();
        });
        rejectOnFailure(
            chain, reject, userId, QStringLiteral("请求贵族信息失败"), QStringLiteral("获取贵族信息失败错误"));
    });
}

void rUserInfoManager::requestFirstCustomerService()
{
    MyCmd_getFirstCustomerService(0)
        .then([](const RRServerResponse& response) {
            if (response.state != RRServerResponse::kStateSuccess) {
                throw RRPromiseError(response.text, response.state);
            }
            QString id;
            if (response.message && response.message->hasField(QStringLiteral("userId"))) {
                response.message->getString(QStringLiteral("userId"), id, QString());
            }
            return id;
        })
        .then([this](const QString& id) {
            m_customerServiceId = id;
            return requestUserOptList(id, true);
        });
}

// ---------------------------------------------------------------- chat bubbles, medals and fans group

void rUserInfoManager::requestMyBubbleInfo()
{
    RCmdRequest("MyCmd.getMyBubbleInfo")
        .send()
        .then([this](const RRServerResponse& response) {
            requireSuccess(response);
            if (!response.message) {
                throw QStringLiteral("ProtoMessage is null, state = %1").arg(response.state);
            }
            const RProtoBufMessage& m = *response.message;
            m_bubbleInfo = stBubbleInfo();
            if (m.hasField(QStringLiteral("useBubble"))) {
                m.getString(QStringLiteral("useBubble"), m_bubbleInfo.useBubble, QString());
            }
            if (m_bubbleInfo.useBubble.isEmpty()) {
                m_bubbleInfo.useBubble = QStringLiteral("0");
            }
            if (m.getFiledSize(QStringLiteral("bubbleList")) > 0) {
                m.getRepeatedString(QStringLiteral("bubbleList"), m_bubbleInfo.bubbleList);
            }
            qInfo() << "更新气泡配置信息" << m_bubbleInfo.useBubble << m_bubbleInfo.bubbleList;
        })
        .fail([](const RRPromiseError& error) {
            qInfo().noquote() << "更新气泡配置信息" << error.getText() << error.getCode();
        })
        .fail([]() { qInfo().noquote() << "更新气泡配置信息"; });
}

void rUserInfoManager::setUseBubble(const QString& bubbleId)
{
    RCmdRequest("MyCmd.setUseBubble")
        .setString("bubbleId", bubbleId)
        .send()
        .then([this, bubbleId](const RRServerResponse& response) {
            if (response.state == RRServerResponse::kStateSuccess) {
                m_bubbleInfo.useBubble = bubbleId;
                qInfo().noquote() << "设置气泡类型成功" << bubbleId;
                emit sigSetBubbleConfig(true);
                return;
            }
            qInfo().noquote() << "设置气泡类型失败" << bubbleId << response.state << getResponseErrorText(response);
            emit sigSetBubbleConfig(false);
        })
        .fail([](const RRPromiseError& error) {
            qInfo().noquote() << "设置气泡类型失败" << error.getText() << error.getCode();
        })
        .fail([]() { qInfo().noquote() << "设置气泡类型失败"; });
}

QPromise<QList<rrMedalInfo>> rUserInfoManager::requestMyMedalInfo(const QString& userId)
{
    QPointer<rUserInfoManager> self(this);
    using Resolve = QPromiseResolve<QList<rrMedalInfo>>;
    using Reject = QPromiseReject<QList<rrMedalInfo>>;
    return QPromise<QList<rrMedalInfo>>([=](const Resolve& resolve, const Reject& reject) {
        UserItemsCmd_getMyMedalInfo(userId)
            .then([self, resolve, reject](const RRServerResponse& response) {
                if (!self) {
                    reject(QStringLiteral("用户信息管理已释放"));
                    return;
                }
                if (response.state != RRServerResponse::kStateSuccess) {
                    throw RRPromiseError(response.text, response.state);
                }
                QList<rrMedalInfo> medals;
                if (response.message) {
                    const int version = RDataTableMgr::getInstance()->getTableVersion(EDataTable::Medal);
                    const QHash<QString, RMedalInfo> table = RMedalMgr::getInstance()->getMedalMap();
                    for (const RProtoMsgPtr& entry :
                        response.message->getMutableRepeatedPtrField(QStringLiteral("ownMedalInfos"))) {
                        if (!entry) {
                            continue;
                        }
                        rrMedalInfo medal = rrMedalInfo::fromMessage(*entry, version);
                        if (medal.medalDesc.isEmpty() && table.contains(medal.id)) {
                            medal.medalDesc = table.value(medal.id).medalDesc;
                        }
                        medals.append(medal);
                    }
                }
                resolve(medals);
            })
            // Every failure reaches the caller.
            .fail([reject](const RRPromiseError& error) {
                qInfo().noquote() << "请求勋章信息失败===>" << error.getCode() << error.getText();
                reject(error);
            })
            .fail([reject]() {
                qInfo().noquote() << "请求勋章信息失败===>unknown error";
                reject(RRPromiseError(QStringLiteral("获取勋章信息失败"), 0));
            });
    });
}

QPromise<void> rUserInfoManager::requestMyFansGroupData()
{
    return QPromise<void>([this](const QPromiseResolve<void>& resolve) {
        LiveRoomCmd_getMyFansGroupData()
            .then([this](const RRServerResponse& response) {
                requireSuccess(response);
                if (!response.message) {
                    throw missingMessageText(response.state);
                }
                const QSharedPointer<rUserInfo> me = getMyUserInfo();
                if (!me) {
                    throw QStringLiteral("当前用户信息不存在");
                }
                me->m_FanList.clear();
                for (const RProtoMsgPtr& entry : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                    if (!entry) {
                        continue;
                    }
                    QString anchorId;
                    qint32 days = 0;
                    if (entry->hasField(QStringLiteral("anchorId"))) {
                        entry->getString(QStringLiteral("anchorId"), anchorId, QString());
                    }
                    if (entry->hasField(QStringLiteral("buyFansMaxDay"))) {
                        entry->getInt32(QStringLiteral("buyFansMaxDay"), days, 0);
                    }
                    if (!anchorId.isEmpty()) {
                        me->m_FanList.insert(anchorId, days);
                    }
                }
            })
            .fail([](const RRPromiseError& error) {
                qInfo().noquote()
                    << QStringLiteral("请求守护信息失败===>%1 %2").arg(error.getCode()).arg(error.getText());
            })
            .fail([](const QString& text) { qInfo().noquote() << QStringLiteral("请求守护信息失败===>%1").arg(text); })
            .fail([]() { qInfo().noquote() << "请求守护信息失败===>unknown error"; })
            .finally([resolve]() { resolve(); });
    });
}

QPromise<int> rUserInfoManager::isInFansGroup(QString liveUserId, QString targetId)
{
    if (liveUserId.isEmpty() || targetId.isEmpty()) {
        return QPromise<int>::resolve(0);
    }
    return QPromise<int>([=](const QPromiseResolve<int>& resolve, const QPromiseReject<int>& reject) {
        LiveRoomCmd_isInFansGroup(liveUserId, targetId)
            .then([resolve](const RRServerResponse& response) {
                requireSuccess(response);
                qint32 days = 0;
                if (response.message && response.message->hasField(QStringLiteral("buyFansMaxDay"))) {
                    response.message->getInt32(QStringLiteral("buyFansMaxDay"), days, 0);
                }
                resolve(int(days));
            })
            .fail([reject](const RRPromiseError& error) {
                qInfo().noquote()
                    << QStringLiteral("请求指定守护信息失败===>%1 %2").arg(error.getCode()).arg(error.getText());
                reject(error);
            })
            .fail([reject](const QString& text) {
                qInfo().noquote() << QStringLiteral("请求指定守护信息失败===>%1").arg(text);
                reject(text);
            })
            .fail([reject]() {
                qInfo().noquote() << "请求指定守护信息失败===>unknown error";
                reject(QStringLiteral("获取客服信息失败错误"));
            });
    });
}
