#include "live/manager/RLiveMgr.h"

#include "activity/AppExit.h"
#include "activity/getResponseErrorText.h"
#include "app/tables/RGroupNotify.h"
#include "imvex/RImMgr.h"
#include "live/manager/RFansModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerComm.h"
#include "rutility/RRPromiseError.h"
#include "service/users/rUserInfo.h"
#include "service/users/rUserInfoManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QIcon>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QRect>
#include <QWidget>

RLiveMgr* RLiveMgr::getInstance()
{
    static RLiveMgr* instance = new RLiveMgr();
    return instance;
}

RLiveMgr::RLiveMgr(QObject* parent)
    : QObject(parent)
    , m_fansModel(new RFansModel())
    , m_fansModel2(new RFansModel())
{
    connect(RRServerComm::getInstance(), &RRServerComm::sigHeartBeatStatus, this, &RLiveMgr::sltHeartBeatStatus,
        Qt::UniqueConnection);
}

RLiveMgr::~RLiveMgr()
{
    delete m_fansModel;
    delete m_fansModel2;
}

QString RLiveMgr::getLiveAnchorId() const
{
    if (m_liveMode == 1) {
        return m_isInRoom ? m_roomAnchorId : RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    }
    if (m_liveMode == 2) {
        return m_liveAnchorId;
    }
    return QString();
}

QStringList RLiveMgr::getLiveAnchorIds() const
{
    if (m_liveMode == 1) {
        return QStringList { getLiveAnchorId() };
    }
    if (m_liveMode == 2) {
        QStringList ids = m_liveAnchorIds;
        ids.append(m_liveAnchorId);
        ids.removeDuplicates();
        return ids;
    }
    return QStringList();
}

qint64 RLiveMgr::getServerTimeMs() const
{
    return QDateTime::currentMSecsSinceEpoch() + m_serverTimeMs - m_localTimeAtSync;
}

qint64 RLiveMgr::getServerTime() const
{
    return getServerTimeMs() / 1000;
}

void RLiveMgr::sltHeartBeatStatus(int status, qlonglong serverTime)
{
    if (status == 1 && serverTime != 0) {
        m_serverTimeMs = serverTime;
        m_localTimeAtSync = QDateTime::currentMSecsSinceEpoch();
    }
}

void RLiveMgr::centerOnMainWidget(QWidget* widget)
{
    if (!widget || !m_livePanel) {
        return;
    }
    const QPoint centre = m_livePanel->mapToGlobal(m_livePanel->rect().center());
    QRect frame = widget->frameGeometry();
    frame.moveCenter(centre);
    widget->move(frame.topLeft());
}

QtPromise::QPromise<void> RLiveMgr::initImAndRtc()
{
    RGroupNotify::getInstance()->connectBroadcasts();
    RGlobalConfig* config = RGlobalConfig::getInstance();
    const QString userId = config->getConfig(QStringLiteral("userId"));
    const QString imSign = config->getConfig(QStringLiteral("IMSign"));
    return QtPromise::QPromise<void>([userId, imSign](const QtPromise::QPromiseResolve<void>& resolve,
                                                       const QtPromise::QPromiseReject<void>& reject) {
        RImMgr* im = RImMgr::getInstance();
        auto connection = QSharedPointer<QMetaObject::Connection>::create();
        *connection = QObject::connect(im, &RImMgr::sigImLoginFinished, im,
                                       [connection, resolve, reject](bool ok, const QString& text) {
                                           QObject::disconnect(*connection);
                                           if (ok) {
                                               resolve();
                                               return;
                                           }
                                           qInfo().noquote() << "IM初始化失败" << text;
                                           reject(RRPromiseError(QStringLiteral("IM初始化失败"), 0));
                                       });
        if (!im->initIM(userId)) {
            QObject::disconnect(*connection);
            qInfo().noquote() << "IM初始化失败";
            reject(RRPromiseError(QStringLiteral("IM初始化失败"), 0));
            return;
        }
        im->loginIM(userId, imSign);
    });
}

int RLiveMgr::getVideoParamLevel(bool force, bool inRoom) const
{
    if (force || (inRoom && m_isInRoom)) {
        return 3;
    }
    if (m_roleType == 2) {
        return 1;
    }
    return m_roleType == 1 ? 2 : 3;
}

namespace {

// Resolves on state 1, else rejects with the reply's error text; every
// rejection is logged under the request's name.
QtPromise::QPromise<RRServerResponse> checkedRequest(const QString& name, const QString& command,
                                                     const RProtoBufMessage& message)
{
    return RRServerComm::getInstance()
        ->requestRRServer(command, message, false, false)
        .then([](const RRServerResponse& response) {
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            return response;
        })
        .fail([name](const RRPromiseError& error) -> RRServerResponse {
            qInfo().noquote() << name + QStringLiteral(" fail") << error.getText() << error.getCode();
            throw error;
        });
}

} // namespace

QtPromise::QPromise<void> RLiveMgr::sendGetMsgCode(const QString& phoneNumber, int msgType)
{
    RProtoBufMessage message;
    message.make(QStringLiteral("ServiceCmd.proto"), QStringLiteral("ServiceCmd.sendGetMsgCode"));
    message.setString(QStringLiteral("phoneNumber"), phoneNumber);
    message.setInt32(QStringLiteral("msgType"), msgType);
    return checkedRequest(QStringLiteral("sendGetMsgCode"), QStringLiteral("ServiceCmd.sendGetMsgCode"), message)
        .then([](const RRServerResponse&) {});
}

QtPromise::QPromise<void> RLiveMgr::bindMobile(const QString& mobile, const QString& msgCode)
{
    RProtoBufMessage message;
    message.make(QStringLiteral("MyCmd.proto"), QStringLiteral("MyCmd.bindMobile"));
    message.setString(QStringLiteral("mobile"), mobile);
    message.setString(QStringLiteral("msgCode"), msgCode);
    return checkedRequest(QStringLiteral("bindMobile"), QStringLiteral("MyCmd.bindMobile"), message)
        .then([mobile](const RRServerResponse&) { rUserInfoManager::getInstance()->setPhoneNumber(mobile); });
}

void RLiveMgr::updateTrayTip()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable() && !m_trayIcon) {
        return;
    }
    if (!m_trayIcon) {
        m_trayIcon = new QSystemTrayIcon(QIcon(QStringLiteral(":/KyLogo.ico")), this);
        m_trayIcon->show();
    }
    const QString userId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    const QSharedPointer<rUserInfo> info = rUserInfoManager::getInstance()->getMyUserInfo();
    const QString nickName = info ? info->m_strNickName : QString();
    m_trayIcon->setToolTip(QStringLiteral("Tq号：%1\n昵称：%2").arg(userId, nickName));
}

QtPromise::QPromise<void> RLiveMgr::shutdownLive()
{
    RImMgr::getInstance()->logoutIM(false);
    return QtPromise::resolve();
}

void RLiveMgr::stopLive_Exit()
{
    const QString roomId = m_roomId;
    if (!roomId.isEmpty()) {
        RProtoBufMessage message;
        message.make(QStringLiteral("RoomCmd.proto"), QStringLiteral("RoomCmd.leave"));
        message.setString(QStringLiteral("roomId"), roomId);
        RRServerComm::getInstance()->requestRRServer(QStringLiteral("RoomCmd.leave"), message, false, false);
        RImMgr::getInstance()->quitGroup(roomId);
    }
    m_isInRoom = false;
}

void RLiveMgr::sltReStart()
{
    qInfo().noquote() << "重启程序开始";
    const QString program = QCoreApplication::applicationFilePath();
    QProcess process;
    process.setProgram(program);
    process.setArguments(QCoreApplication::arguments().mid(1));
    qint64 pid = 0;
    const bool started = process.startDetached(&pid);
    qInfo().noquote() << "重启程序结束" << started;
    exitApplication(0);
}
