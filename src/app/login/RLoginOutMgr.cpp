#include "app/login/RLoginOutMgr.h"

#include "live/manager/RLiveLogout.h"
#include "live/manager/RLiveMgr.h"
#include "rglobal/RDataTableMgr.h"
#include "rglobal/rTidyMgr.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerComm.h"
#include "rutility/RRPromiseError.h"
#include "service/users/rUserInfoManager.h"

#include <QDebug>
#include <QSharedPointer>

namespace {

QSharedPointer<RLoginOutMgr> s_instanceOwner;
RLoginOutMgr* s_instance = nullptr;

QString currentUserId()
{
    return RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
}

} // namespace

RLoginOutMgr* RLoginOutMgr::getInstance()
{
    if (!s_instance) {
        s_instanceOwner = QSharedPointer<RLoginOutMgr>(new RLoginOutMgr(), &QObject::deleteLater);
        s_instance = s_instanceOwner.data();
    }
    return s_instance;
}

RLoginOutMgr::RLoginOutMgr()
{
    m_bLoggedIn = false;
    m_bLoginCanceled = false;
    m_reLogonTimer.setSingleShot(true);
    m_reLogonTimer.setInterval(2000);
    connect(&m_reLogonTimer, SIGNAL(timeout()), this, SLOT(sltReLogon_NoWait()));
    connect(RRServerComm::getInstance(), SIGNAL(sigSessionTimeLimit()), this, SLOT(sltReLogon()));
}

RLoginOutMgr::~RLoginOutMgr() = default;

void RLoginOutMgr::checkCanceled() const
{
    if (m_bLoginCanceled) {
        throw RRPromiseError(QStringLiteral("CancelLogin"), 0);
    }
}

QtPromise::QPromise<void> RLoginOutMgr::login(QString account, QString password)
{
    return QtPromise::QPromise<void>([this, account, password](const QtPromise::QPromiseResolve<void>& resolve,
                                         const QtPromise::QPromiseReject<void>& reject) {
        m_loginOut.login(account, password)
            .then([this]() {
                checkCanceled();
                qInfo().noquote() << "登录程序成功";
                return RLiveMgr::getInstance()->initImAndRtc();
            })
            .then([this]() {
                checkCanceled();
                rUserInfoManager::getInstance()->requestFirstCustomerService();
                return rUserInfoManager::getInstance()->requestUserOptList(currentUserId(), true);
            })
            .then([this]() {
                checkCanceled();
                qInfo().noquote() << "更新静态数据表";
                return RDataTableMgr::getInstance()->updateAllDataTable();
            })
            .then([this, resolve, reject]() {
                checkCanceled();
                rUserInfoManager* users = rUserInfoManager::getInstance();
                users->checkSimplePwd();
                users->requestNobleInfo(currentUserId());
                users->requestMuteMsg();
                if (RDataTableMgr::getInstance()->loadAllTables()) {
                    rTidyMgr::getInstance()->startThread();
                    resolve();
                } else {
                    reject(RRPromiseError(QStringLiteral("加载静态表失败"), 0));
                }
            })
            .fail([reject](const RRPromiseError& error) {
                qInfo().noquote() << "登录过程出现失败";
                reject(error);
            })
            .fail([reject](const QString& text) { reject(RRPromiseError(text, 0)); })
            .fail([reject]() { reject(RRPromiseError(QStringLiteral("登录过程出现错误"), 0)); });
    });
}

QtPromise::QPromise<void> RLoginOutMgr::logout()
{
    // A signed-out session must not be renewed by a later time-limit report.
    m_bLoggedIn = false;
    setLoggingOut();
    return m_loginOut.logout();
}

void RLoginOutMgr::resetLoginState()
{
    m_loginOut.clear();
    m_bLoggedIn = false;
    m_bLoginCanceled = false;
    RLiveLogout::setLoggingOut(false);
}

bool RLoginOutMgr::isLoggingOut() const
{
    return RLiveLogout::isLoggingOut();
}

void RLoginOutMgr::setLoggingOut()
{
    RLiveLogout::setLoggingOut(true);
}

void RLoginOutMgr::sltReLogon()
{
    if (!m_bLoggedIn) {
        return;
    }
    qInfo().noquote() << "RLoginOutMgr::sltReLogon";
    m_loginOut.logon();
}

void RLoginOutMgr::sltReLogon_NoWait()
{
    qInfo().noquote() << "重试登录RRServer——非堵塞延迟2秒";
    m_loginOut.logon();
}
