#include "app/login/RrLoginOut.h"

#include "app/login/RLoginOutMgr.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/EDataTable.h"
#include "rglobal/RDataTableMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerComm.h"
#include "rnetwork/RWsComm.h"
#include "rutility/RRPromiseError.h"
#include "rutility/rrUtility.h"
#include "service/ConfigValue.h"
#include "service/requests/getResponseErrorText.h"
#include "service/users/rUserAccountTypes.h"
#include "service/users/rUserInfoManager.h"
#include "widgets/MyMessageBox.h"
#include "widgets/rSignalsMgr.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

namespace {

bool s_logonRunning = false;

using peltra::config;

QString stringField(const RProtoBufMessage& message, const QString& name)
{
    QString value;
    message.getString(name, value, QString());
    return value;
}

qint64 int64Field(const RProtoBufMessage& message, const QString& name)
{
    qint64 value = 0;
    message.getInt64(name, value, 0);
    return value;
}

bool optionalBool(const RProtoBufMessage& message, const QString& name)
{
    bool value = false;
    if (message.hasField(name)) {
        message.getBool(name, value, false);
    }
    return value;
}

// A state-1 reply must carry its message; without one the reply is unusable.
const RProtoBufMessage& replyMessage(const RRServerResponse& reply)
{
    if (!reply.message) {
        qInfo().noquote() << QStringLiteral("ProtoMessage is null, state = %1").arg(reply.state);
        throw RRPromiseError(getResponseErrorText(reply), reply.state);
    }
    return *reply.message;
}

} // namespace

RrLoginOut::RrLoginOut(QObject* parent)
    : QObject(parent)
{ }

RrLoginOut::~RrLoginOut() = default;

QString RrLoginOut::hashPassword(const QString& password)
{
    QByteArray bytes = password.toUtf8();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0) {
        bytes.truncate(nul);
    }
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

bool RrLoginOut::isLogonRunning()
{
    return s_logonRunning;
}

void RrLoginOut::clear()
{
    m_userId.clear();
    m_tickToken.clear();
    m_trtcUserSig.clear();
    m_isLoggedIn = false;
}

QtPromise::QPromise<void> RrLoginOut::login(const QString& account, const QString& password)
{
    return QtPromise::QPromise<void>([this, account, password](const QtPromise::QPromiseResolve<void>& resolve,
                                         const QtPromise::QPromiseReject<void>& reject) {
        requestLogin(account, password)
            .then([this, resolve](const RRServerResponse& reply) {
                parseLoginReply(reply);
                resolve();
            })
            .fail([this, reject](const RRPromiseError& error) {
                clear();
                reject(error);
            })
            .fail([this, reject]() {
                clear();
                reject(QStringLiteral("_login错误"));
            });
    });
}

QtPromise::QPromise<RRServerResponse> RrLoginOut::requestLogin(const QString& account, const QString& password)
{
    RProtoBufMessage message;
    message.make(QStringLiteral("UserCmd.proto"), QStringLiteral("UserCmd.login"));
    addLoginParams(message, account, hashPassword(password), false);
    return RRServerComm::getInstance()->requestRRServer(QStringLiteral("UserCmd.login"), message, false, false);
}

void RrLoginOut::addLoginParams(
    RProtoBufMessage& message, const QString& account, const QString& hashedPassword, bool reLogon) const
{
    QString fileVersion;
    QString productVersion;
    rrUtility::getFileVersionInfo(fileVersion, productVersion);
    QList<QPair<QString, QString>> params = {
        { QStringLiteral("fromSite"), QStringLiteral("mobile") },
        { QStringLiteral("phoneNumber"), account },
        { QStringLiteral("password"), hashedPassword },
        { QStringLiteral("version"), productVersion },
        { QStringLiteral("appId"), config("appId") },
        { QStringLiteral("deviceId"), config("deviceId") },
        { QStringLiteral("deviceType"), QStringLiteral("4") },
        { QStringLiteral("mcId"), QStringLiteral("M0") },
        { QStringLiteral("scId"), QStringLiteral("M0_S0") },
        { QStringLiteral("source"), QStringLiteral("2") },
        { QStringLiteral("product"), config("product") },
        { QStringLiteral("osVersion"), QStringLiteral("win %1").arg(rrUtility::getWindowsVersion()) },
        { QStringLiteral("terminalType"), QStringLiteral("pc") },
        { QStringLiteral("roleType"), QStringLiteral("%1").arg(RLiveMgr::getInstance()->m_loginRole) },
    };
    if (reLogon) {
        params.append({ QStringLiteral("userId"), account });
        params.append({ QStringLiteral("tickToken"), m_tickToken });
        params.append({ QStringLiteral("refToken"), QStringLiteral("false") });
        params.append({ QStringLiteral("reLogon"), QStringLiteral("true") });
    }
    for (const auto& param : params) {
        message.addString(QStringLiteral("paramKey"), param.first);
        message.addString(QStringLiteral("paramValue"), param.second);
    }
}

void RrLoginOut::parseLoginReply(const RRServerResponse& reply)
{
    if (RLoginOutMgr::getInstance()->isLoginCanceled()) {
        throw RRPromiseError(QStringLiteral("CancelLogin"), 0);
    }
    if (reply.state != 1) {
        throw RRPromiseError(getResponseErrorText(reply), reply.state);
    }
    const RProtoBufMessage& message = replyMessage(reply);
    RLiveMgr* live = RLiveMgr::getInstance();
    rUserInfoManager* users = rUserInfoManager::getInstance();
    RGlobalConfig* config = RGlobalConfig::getInstance();

    m_userId = stringField(message, QStringLiteral("userId"));
    m_tickToken = stringField(message, QStringLiteral("tickToken"));
    live->m_tickToken = m_tickToken;
    live->m_isWhiteHorse = optionalBool(message, QStringLiteral("isWhiteHorse"));
    if (message.hasField(QStringLiteral("phoneNumber"))) {
        users->setPhoneNumber(stringField(message, QStringLiteral("phoneNumber")));
    }
    users->setCheckSimplePwd(optionalBool(message, QStringLiteral("checkSimplePwd")));
    users->m_bIsSilent = optionalBool(message, QStringLiteral("isSilent"));
    initTableVersions(stringField(message, QStringLiteral("dataVersionInfo")));
    config->setConfig(QStringLiteral("userId"), m_userId);
    m_trtcUserSig = stringField(message, QStringLiteral("trtcUserSig"));
    config->setConfig(QStringLiteral("TRTCSign"), m_trtcUserSig);
    config->setConfig(QStringLiteral("IMSign"), stringField(message, QStringLiteral("tlsSig")));
    config->setConfig(QStringLiteral("sessionId"), stringField(message, QStringLiteral("sessionId")));
    RRServerComm::getInstance()->startHeartBeat();

    if (const RProtoMsgPtr colorful = message.getMutableMessage(QStringLiteral("myColorfulIdInfo"))) {
        ColorfulIdInfo info;
        info.propId = stringField(*colorful, QStringLiteral("propId"));
        info.leftTime = int64Field(*colorful, QStringLiteral("leftTime"));
        info.idColors = stringField(*colorful, QStringLiteral("idColors"));
        info.expiry = QDateTime::currentDateTime().addSecs(info.leftTime);
        users->setColorfulIdInfo(info);
    }
    if (const RProtoMsgPtr skin = message.getMutableMessage(QStringLiteral("myNumberSkinInfo"))) {
        NumberSkinInfo info;
        info.skinId = stringField(*skin, QStringLiteral("skinId"));
        info.leftTime = int64Field(*skin, QStringLiteral("leftTime"));
        info.ext = stringField(*skin, QStringLiteral("ext"));
        users->setNumberSkinInfo(info);
    }
    if (const RProtoMsgPtr card = message.getMutableMessage(QStringLiteral("myIdOuterShowCard"))) {
        NumberSkinInfo info;
        info.leftTime = int64Field(*card, QStringLiteral("leftTime"));
        info.ext = stringField(*card, QStringLiteral("ext"));
        users->setIdOuterShowCard(info);
    }
    m_isLoggedIn = true;

    const QString roomId = stringField(message, QStringLiteral("roomId"));
    if (!roomId.isEmpty()) {
        qInfo().noquote() << "发现已在某个房间中，退出该房间";
        RProtoBufMessage leave;
        leave.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.leave"));
        leave.setString(QStringLiteral("roomId"), roomId);
        RRServerComm::getInstance()
            ->requestRRServer(QStringLiteral("RoomCmd.leave"), leave, false, false)
            .then([](const RRServerResponse& response) {
                if (response.state != 1) {
                    throw RRPromiseError(getResponseErrorText(response), response.state);
                }
                qInfo().noquote() << "退出该房间成功";
            });
    }
}

void RrLoginOut::initTableVersions(const QString& json)
{
    if (json.isEmpty()) {
        qInfo().noquote() << "初始化静态表为空";
    }
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    QJsonObject object;
    if (document.isObject()) {
        object = document.object();
    } else {
        qInfo().noquote() << "静态表结构错误" << json;
    }
    const QMetaObject& meta = EDataTable::staticMetaObject;
    const QMetaEnum tables = meta.enumerator(meta.indexOfEnumerator("EDataTableType"));
    for (int i = 0; i < tables.keyCount(); ++i) {
        const QJsonValue version = object.value(QString::fromLatin1(tables.key(i)));
        if (version.isDouble()) {
            RDataTableMgr::getInstance()->setTableVersion(tables.value(i), version.toInt(0), true);
        }
    }
}

void RrLoginOut::logon()
{
    if (s_logonRunning) {
        qInfo().noquote() << "重登太频繁";
        return;
    }
    s_logonRunning = true;
    const QString userId = config("userId");
    // The login keeps only the digest of the password; the clear text is
    // never stored where other parts of the client can read it.
    const QString hash = config("password");
    RProtoBufMessage message;
    message.make(QStringLiteral("UserCmd.proto"), QStringLiteral("UserCmd.logon"));
    addLoginParams(message, userId, hash, true);
    RRServerComm::getInstance()
        ->requestRRServer(QStringLiteral("UserCmd.logon"), message, true, true)
        .then([this](const RRServerResponse& reply) { parseLogonReply(reply); })
        .fail([this]() { onLogonFailed(); })
        .finally([]() { s_logonRunning = false; });
}

void RrLoginOut::parseLogonReply(const RRServerResponse& reply)
{
    if (reply.state != 1) {
        throw RRPromiseError(getResponseErrorText(reply), reply.state);
    }
    const RProtoBufMessage& message = replyMessage(reply);
    RRServerComm::getInstance()->startHeartBeat();
    RGlobalConfig::getInstance()->setConfig(
        QStringLiteral("sessionId"), stringField(message, QStringLiteral("sessionId")));
    emit rSignalsMgr::getInstance()->sigSessionIdChanged();
    const QString roomId = stringField(message, QStringLiteral("roomId"));
    RLiveMgr* live = RLiveMgr::getInstance();
    if (!roomId.isEmpty()) {
        qInfo().noquote() << "发现已在某个房间中";
        if (roomId != live->m_roomId) {
            return;
        }
        qInfo().noquote() << "重连后，重新进入直播间";
        RProtoBufMessage enter;
        enter.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.enter"));
        enter.setString(QStringLiteral("roomId"), roomId);
        enter.setString(QStringLiteral("password"), live->m_roomPassword);
        enter.setInt32(QStringLiteral("pcType"), live->getVideoParamLevel(false, true));
        RRServerComm::getInstance()
            ->requestRRServer(QStringLiteral("RoomCmd.enter"), enter, false, true)
            .then([](const RRServerResponse& response) {
                if (response.state != 1) {
                    throw RRPromiseError(getResponseErrorText(response), response.state);
                }
                qInfo().noquote() << "重新进入直播间成功"
                                  << "网络出现异常，已自动重连";
            });
        return;
    }
    if (live->m_liveType != 0) {
        emit live->sigCloseLiveRoom(true);
        qInfo().noquote() << "网络出现异常，已强制退出房间";
        MyMessageBox::showMessage(
            nullptr, QStringLiteral("提示"), QStringLiteral("网络出现异常，已强制退出房间"), false, QString());
    } else {
        qInfo().noquote() << "网络出现异常，已自动重连";
    }
}

void RrLoginOut::onLogonFailed()
{
    RLiveMgr::getInstance()->stopLive_Exit();
    RWsComm::getInstance()->destroy();
    RRServerComm::getInstance()->stopHeartBeat();
    qInfo().noquote() << "网络出现异常，请重新登录";
    MyMessageBox::showMessage(
        nullptr, QStringLiteral("提示"), QStringLiteral("网络出现异常，请重新登录"), true, QString());
    emit rSignalsMgr::getInstance()->sigReStart();
}

QtPromise::QPromise<void> RrLoginOut::logout()
{
    return QtPromise::QPromise<void>(
        [this](const QtPromise::QPromiseResolve<void>& resolve, const QtPromise::QPromiseReject<void>& reject) {
            if (!m_isLoggedIn) {
                qInfo().noquote() << "用户未登录，无需注销";
                reject(RRPromiseError(QStringLiteral("LogoutError"), 0));
                return;
            }
            RProtoBufMessage message;
            message.make(QStringLiteral("UserCmd.proto"), QStringLiteral("UserCmd.offline"));
            RRServerComm::getInstance()
                ->requestRRServer(QStringLiteral("UserCmd.offline"), message, false, false)
                .then([this, resolve, reject](const RRServerResponse& reply) {
                    qDebug().noquote() << "Logout";
                    if (reply.state != 1) {
                        reject(RRPromiseError(QStringLiteral("LogoutError"), 0));
                        return;
                    }
                    RRServerComm::getInstance()->stopHeartBeat();
                    m_isLoggedIn = false;
                    resolve();
                })
                .fail([reject]() { reject(RRPromiseError(QStringLiteral("LogoutError"), 0)); });
        });
}
