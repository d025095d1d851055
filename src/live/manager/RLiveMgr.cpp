#include "live/manager/RLiveMgr.h"

#include "live/manager/RFansModel.h"
#include "rnetwork/RGlobalConfig.h"
#include "rnetwork/RRServerComm.h"

#include <QDateTime>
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
