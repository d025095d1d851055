#include "activity/rActivityWebResultManager.h"

#include "activity/HeartBeatSignals.h"
#include "rnetwork/RGlobalConfig.h"
#include "rutility/RRPromiseError.h"
#include "service/images/RCachePath.h"
#include "service/requests/MyCmd.h"
#include "service/requests/getResponseErrorText.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QRect>

rActivityWebResultManager::rActivityWebResultManager(QObject* parent)
    : QObject(parent)
{ }

rActivityWebResultManager::~rActivityWebResultManager() = default;

rActivityWebResultManager* rActivityWebResultManager::getInstance()
{
    static rActivityWebResultManager instance;
    return &instance;
}

QString rActivityWebResultManager::getFlashCachePath(const QString& name) const
{
    if (name.isEmpty()) {
        return QString();
    }
    // The name becomes part of a cache path: only a plain name is used as it is.
    return QStringLiteral("%1/%2_").arg(QStringLiteral("res/flashext"), RCachePath::plainName(name));
}

QString rActivityWebResultManager::getFlashUrl(const QString& name) const
{
    if (name.isEmpty()) {
        return QString();
    }
    return QStringLiteral("%1/app/logo/flash/%2")
        .arg(RGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer")), name);
}

void rActivityWebResultManager::setEverCharge(int level)
{
    if (level == 1) {
        m_everChargeInfo.bEverCharge = true;
        m_everChargeLevel = m_everChargeInfo.bEverCharge98 ? 0 : 2;
    } else if (level == 2) {
        m_everChargeInfo.bEverCharge98 = true;
        m_everChargeLevel = m_everChargeInfo.bEverCharge ? 0 : 1;
    }
    emit sigEverChargeChange();
}

void rActivityWebResultManager::requestUserOptList()
{
    constexpr qint64 kRechargeFlags = 0x10000000;
    const QString userId = RGlobalConfig::getInstance()->getConfig(QStringLiteral("userId"));
    QPointer<rActivityWebResultManager> self(this);
    MyCmd_getUserOptList({ userId }, kRechargeFlags)
        .then([self](const RRServerResponse& response) {
            if (response.state != 1) {
                throw RRPromiseError(getResponseErrorText(response), response.state);
            }
            if (!response.message) {
                throw QStringLiteral("ProtoMessage为空，status = %1!").arg(response.state);
            }
            if (!self) {
                return;
            }
            for (const RProtoMsgPtr& row : response.message->getMutableRepeatedPtrField(QStringLiteral("list"))) {
                if (row->hasField(QStringLiteral("bEverCharge"))) {
                    row->getBool(QStringLiteral("bEverCharge"), self->m_everChargeInfo.bEverCharge);
                }
                if (row->hasField(QStringLiteral("bEverCharge98"))) {
                    row->getBool(QStringLiteral("bEverCharge98"), self->m_everChargeInfo.bEverCharge98);
                }
            }
        })
        .fail([](const RRPromiseError& error) {
            qInfo() << "MyCmd_getUserOptList fail" << error.getText() << error.getCode();
        })
        .fail([](const QString& text) { qInfo() << "MyCmd_getUserOptList失败: " << text; })
        .finally([self] {
            if (!self) {
                return;
            }
            const EverChargeInfo& flags = self->m_everChargeInfo;
            self->m_everChargeLevel = !flags.bEverCharge ? 1 : (flags.bEverCharge98 ? 0 : 2);
            emit self->sigEverChargeChange();
        });
}

void rActivityWebResultManager::addHeartbeatSignalsInfo(const HeartbeatSignalInfo& info)
{
    const QString& id = info.uniqueId;
    if (m_closedHeartBeatIds.contains(id)) {
        qInfo() << "addHeartbeatSignalsInfo : "
                << "111";
        if (info.clickNum != 0) {
            return;
        }
        m_closedHeartBeatIds.removeOne(id);
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "222";
    if (!m_heartBeatQueue.contains(id)) {
        m_heartBeatQueue.append(id);
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "333";
    m_heartBeatInfoMap.insert(id, info);

    if (!m_heartBeatWidget) {
        creatHeartBeatSigWidget();
        return;
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "444";
    if (m_heartBeatWidget->heartBeatSignalInfo().uniqueId == id) {
        qInfo() << "addHeartbeatSignalsInfo : "
                << "555";
        m_heartBeatWidget->setHeartBeatTime(info.remainSecond);
        qInfo() << "setHeartBeatTime : "
                << "111";
        m_heartBeatWidget->setHeartBeatSignalInfo(info);
        qInfo() << "setHeartBeatSignalInfo : "
                << "111";
    } else if (qint64(info.clickNum) == info.finishTaskClickTimes) {
        // Completed before its popup could be shown: it is never shown.
        m_heartBeatInfoMap.remove(id);
        m_heartBeatQueue.removeOne(id);
    }
}

HeartBeatSignals* rActivityWebResultManager::heartBeatWidget() const
{
    return m_heartBeatWidget.data();
}

void rActivityWebResultManager::creatHeartBeatSigWidget()
{
    qInfo() << "addHeartbeatSignalsInfo : "
            << "999";
    if (m_heartBeatQueue.isEmpty()) {
        return;
    }
    const QString id = m_heartBeatQueue.takeFirst();
    qInfo() << "creatHeartBeatSigWidget: unid = " << id;
    if (!m_heartBeatInfoMap.contains(id)) {
        qInfo() << "m_heartBeatInfoMap not contain uniqueId" << id;
        return;
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "101010";
    const HeartbeatSignalInfo info = m_heartBeatInfoMap.value(id);
    const qint64 remain = info.receiveTime + info.remainSecond - QDateTime::currentSecsSinceEpoch();
    if (remain <= 0) {
        qInfo() << "该用户时间已超时" << info.userNickName << remain;
        sltRemoveHeartBeatByUniqueId(id);
        return;
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "111111";
    m_heartBeatWidget = new HeartBeatSignals();
    m_heartBeatWidget->setHeartBeatTime(int(remain));
    const PCInfo& pc = RGlobalConfig::getInstance()->getPCInfo();
    if (pc.width != 0) {
        QRect box = m_heartBeatWidget->rect();
        box.moveCenter(QRect(pc.x, pc.y, pc.width, pc.height).center());
        m_heartBeatWidget->move(box.topLeft());
    }
    m_heartBeatWidget->setHeartBeatSignalInfo(info);
    connect(m_heartBeatWidget.data(), &HeartBeatSignals::sigClose, this,
        &rActivityWebResultManager::sltRemoveHeartBeatByUniqueId);
}

void rActivityWebResultManager::sltRemoveHeartBeatByUniqueId(QString uniqueId)
{
    m_heartBeatInfoMap.remove(uniqueId);
    m_heartBeatQueue.removeOne(uniqueId);
    if (!m_closedHeartBeatIds.contains(uniqueId)) {
        m_closedHeartBeatIds.append(uniqueId);
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "121212";
    if (m_heartBeatWidget) {
        // Its close handling may still be running: it goes once that has returned.
        m_heartBeatWidget->disconnect(this);
        m_heartBeatWidget->hide();
        m_heartBeatWidget->deleteLater();
        m_heartBeatWidget = nullptr;
    }
    qInfo() << "addHeartbeatSignalsInfo : "
            << "131313";
    creatHeartBeatSigWidget();
}
